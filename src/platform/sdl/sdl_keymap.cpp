#include "platform/sdl/sdl_keymap.h"

#include <iterator>

namespace {

struct KeyBytes {
  SDL_Keycode key;
  std::uint8_t ascii;  // 0 for an extended key
  std::uint8_t scan;
};

constexpr KeyBytes kKeys[] = {
    {SDLK_ESCAPE, 27, 0},  {SDLK_RETURN, 13, 0},   {SDLK_KP_ENTER, 13, 0},   {SDLK_BACKSPACE, 8, 0},
    {SDLK_TAB, 9, 0},      {SDLK_UP, 0, 0x48},     {SDLK_DOWN, 0, 0x50},     {SDLK_LEFT, 0, 0x4B},
    {SDLK_RIGHT, 0, 0x4D}, {SDLK_INSERT, 0, 0x52}, {SDLK_DELETE, 0, 0x53},   {SDLK_HOME, 0, 0x47},
    {SDLK_END, 0, 0x4F},   {SDLK_PAGEUP, 0, 0x49}, {SDLK_PAGEDOWN, 0, 0x51}, {SDLK_F1, 0, 0x3B},
    {SDLK_F2, 0, 0x3C},    {SDLK_F3, 0, 0x3D},     {SDLK_F4, 0, 0x3E},       {SDLK_F5, 0, 0x3F},
    {SDLK_F6, 0, 0x40},    {SDLK_F7, 0, 0x41},     {SDLK_F8, 0, 0x42},       {SDLK_F9, 0, 0x43},
    {SDLK_F10, 0, 0x44},
};

// The keypad's second meaning while Num Lock is off; with it on, the digits
// arrive as text input.
constexpr KeyBytes kKeypadKeys[] = {
    {SDLK_KP_8, 0, 0x48}, {SDLK_KP_2, 0, 0x50},      {SDLK_KP_4, 0, 0x4B}, {SDLK_KP_6, 0, 0x4D},
    {SDLK_KP_0, 0, 0x52}, {SDLK_KP_PERIOD, 0, 0x53}, {SDLK_KP_7, 0, 0x47}, {SDLK_KP_1, 0, 0x4F},
    {SDLK_KP_9, 0, 0x49}, {SDLK_KP_3, 0, 0x51},
};

// PC scan codes of the letter keys A..Z.
constexpr std::uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

void SetBytes(SdlKeyResult& result, const KeyBytes& key) {
  result.bytes[0] = key.ascii;
  result.bytes[1] = key.scan;
  result.count = key.ascii == 0 ? 2 : 1;
  result.suppressText = true;
}

bool FindKey(const KeyBytes* table, int size, SDL_Keycode key, SdlKeyResult& result) {
  for (int i = 0; i < size; ++i) {
    if (table[i].key != key) continue;
    SetBytes(result, table[i]);
    return true;
  }
  return false;
}

// Keycodes of printable ASCII keys are their characters; a letter of another
// script has its Unicode code point, above 127.
bool IsAsciiKeycode(SDL_Keycode key) { return key >= 0 && key < 128; }

}  // namespace

SdlKeyResult MapSdlKeyDown(SDL_Keycode key, std::uint16_t mod, SDL_Scancode scancode) {
  SdlKeyResult result;
  // AltGr (Mode, or Ctrl+Alt on some systems) types characters; it is no Alt.
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & (KMOD_MODE | KMOD_CTRL)) == 0;
  if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
    result.toggleFullScreen = true;
    result.suppressText = true;
    return result;
  }
  if (FindKey(kKeys, static_cast<int>(std::size(kKeys)), key, result)) return result;
  if ((mod & KMOD_NUM) == 0 &&
      FindKey(kKeypadKeys, static_cast<int>(std::size(kKeypadKeys)), key, result)) {
    return result;
  }
  if (alt) {
    // Alt+letter is 0 and the letter's scan code without the letter itself;
    // any other Alt chord types nothing.
    result.suppressText = true;
    int letter = -1;
    if (key >= SDLK_a && key <= SDLK_z) {
      letter = key - SDLK_a;
    } else if (!IsAsciiKeycode(key) && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
      // A Cyrillic or Greek letter key: Alt+X is still the key where X is.
      letter = scancode - SDL_SCANCODE_A;
    }
    if (letter >= 0) {
      result.bytes[0] = 0;
      result.bytes[1] = kLetterScan[letter];
      result.count = 2;
    }
  }
  return result;
}

int MapSdlText(const char* utf8, std::uint8_t* out, int max) {
  int count = 0;
  for (const char* p = utf8; *p != '\0' && count < max; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 32 && byte <= 126) out[count++] = byte;
  }
  return count;
}
