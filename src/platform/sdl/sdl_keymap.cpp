/*
 * Reduces an SDL key-down to a KeyPress, which holds a named key, an ASCII character, a letter by
 * place and the modifier flags. MapKeyPress then decides which bytes that press gives. Text input
 * takes a separate path that filters UTF-8 down to printable ASCII. Nothing is kept from one event
 * to the next.
 */
#include "platform/sdl/sdl_keymap.h"

namespace {

struct SdlNamedKey {
  SDL_Keycode key;
  NamedKey named;
};

constexpr SdlNamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, NamedKey::Esc},
    {SDLK_RETURN, NamedKey::Enter},
    {SDLK_KP_ENTER, NamedKey::KeypadEnter},
    {SDLK_BACKSPACE, NamedKey::Backspace},
    {SDLK_TAB, NamedKey::Tab},
    {SDLK_UP, NamedKey::Up},
    {SDLK_DOWN, NamedKey::Down},
    {SDLK_LEFT, NamedKey::Left},
    {SDLK_RIGHT, NamedKey::Right},
    {SDLK_INSERT, NamedKey::Insert},
    {SDLK_DELETE, NamedKey::Delete},
    {SDLK_HOME, NamedKey::Home},
    {SDLK_END, NamedKey::End},
    {SDLK_PAGEUP, NamedKey::PgUp},
    {SDLK_PAGEDOWN, NamedKey::PgDn},
    {SDLK_F1, NamedKey::F1},
    {SDLK_F2, NamedKey::F2},
    {SDLK_F3, NamedKey::F3},
    {SDLK_F4, NamedKey::F4},
    {SDLK_F5, NamedKey::F5},
    {SDLK_F6, NamedKey::F6},
    {SDLK_F7, NamedKey::F7},
    {SDLK_F8, NamedKey::F8},
    {SDLK_F9, NamedKey::F9},
    {SDLK_F10, NamedKey::F10},
    {SDLK_F11, NamedKey::F11},
    {SDLK_F12, NamedKey::F12},
    {SDLK_PRINTSCREEN, NamedKey::PrintScreen},
    {SDLK_KP_0, NamedKey::Keypad0},
    {SDLK_KP_1, NamedKey::Keypad1},
    {SDLK_KP_2, NamedKey::Keypad2},
    {SDLK_KP_3, NamedKey::Keypad3},
    {SDLK_KP_4, NamedKey::Keypad4},
    {SDLK_KP_6, NamedKey::Keypad6},
    {SDLK_KP_7, NamedKey::Keypad7},
    {SDLK_KP_8, NamedKey::Keypad8},
    {SDLK_KP_9, NamedKey::Keypad9},
    {SDLK_KP_PERIOD, NamedKey::KeypadPeriod},
};

// A key outside the table gives None; the press then rests on its character, place letter and
// modifiers.
NamedKey NamedKeyOf(SDL_Keycode key) {
  for (const SdlNamedKey& entry : kNamedKeys) {
    if (entry.key == key) return entry.named;
  }
  return NamedKey::None;
}

// Keycodes of printable ASCII keys are their characters; a letter of another
// script has its Unicode code point, above 127.
char CharacterOf(SDL_Keycode key) { return key > 0 && key < 128 ? static_cast<char>(key) : 0; }

// SDL numbers the scancodes A to Z in one run, so the distance from A is the letter's index: C is
// two past A and gives 'c'. SDL_SCANCODE_UNKNOWN is 0, below the run, and gives 0.
char PlaceLetterOf(SDL_Scancode scancode) {
  if (scancode < SDL_SCANCODE_A || scancode > SDL_SCANCODE_Z) return 0;
  return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
}

}  // namespace

KeyBytes MapSdlKeyDown(SDL_Keycode key, std::uint16_t mod, SDL_Scancode scancode) {
  KeyPress press;
  press.key = NamedKeyOf(key);
  // Esc, Enter, Backspace, Tab and Delete have keycodes below 128 (27, 13, 8, 9 and 127), so their
  // presses carry a character beside the named key.
  press.character = CharacterOf(key);
  press.placeLetter = PlaceLetterOf(scancode);
  press.alt = (mod & KMOD_ALT) != 0;
  press.ctrl = (mod & KMOD_CTRL) != 0;
  press.shift = (mod & KMOD_SHIFT) != 0;
  press.altGr = (mod & KMOD_MODE) != 0;
  press.numLock = (mod & KMOD_NUM) != 0;
  return MapKeyPress(press);
}

int MapSdlText(const char* utf8, std::uint8_t* out, int max) {
  int count = 0;
  // Bytes of a multi-byte UTF-8 character are 128 or above, so the range test drops such a
  // character whole without decoding it: "aé" is 61 C3 A9 and yields just 'a'.
  for (const char* p = utf8; *p != '\0' && count < max; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 32 && byte <= 126) out[count++] = byte;
  }
  return count;
}
