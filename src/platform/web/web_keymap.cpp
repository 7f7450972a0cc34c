#include "platform/web/web_keymap.h"

namespace {

struct DomNamedKey {
  std::string_view name;  // KeyboardEvent.key or, for the keypad, KeyboardEvent.code
  NamedKey named;
};

constexpr DomNamedKey kNamedKeys[] = {
    {"Escape", NamedKey::Esc},
    {"Enter", NamedKey::Enter},
    {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},
    {"ArrowUp", NamedKey::Up},
    {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left},
    {"ArrowRight", NamedKey::Right},
    {"Insert", NamedKey::Insert},
    {"Delete", NamedKey::Delete},
    {"Home", NamedKey::Home},
    {"End", NamedKey::End},
    {"PageUp", NamedKey::PgUp},
    {"PageDown", NamedKey::PgDn},
    {"F1", NamedKey::F1},
    {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},
    {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},
    {"F12", NamedKey::F12},
    {"PrintScreen", NamedKey::PrintScreen},
};

// The keypad by place: the shared map decides with Num Lock, as it does
// for the window's keypad keycodes.
constexpr DomNamedKey kKeypadKeys[] = {
    {"NumpadEnter", NamedKey::KeypadEnter},
    {"Numpad0", NamedKey::Keypad0},
    {"Numpad1", NamedKey::Keypad1},
    {"Numpad2", NamedKey::Keypad2},
    {"Numpad3", NamedKey::Keypad3},
    {"Numpad4", NamedKey::Keypad4},
    {"Numpad6", NamedKey::Keypad6},
    {"Numpad7", NamedKey::Keypad7},
    {"Numpad8", NamedKey::Keypad8},
    {"Numpad9", NamedKey::Keypad9},
    {"NumpadDecimal", NamedKey::KeypadPeriod},
};

template <std::size_t N>
NamedKey Find(const DomNamedKey (&table)[N], std::string_view name) {
  for (const DomNamedKey& entry : table) {
    if (entry.name == name) return entry.named;
  }
  return NamedKey::None;
}

bool IsPrintable(std::string_view key) { return key.size() == 1 && key[0] >= 32 && key[0] <= 126; }

// The key's character without Shift, as the window's keycodes give it: a
// letter in lower case; other characters as typed; 0 outside ASCII.
char CharacterOf(std::string_view key) {
  if (!IsPrintable(key)) return 0;
  const char c = key[0];
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char PlaceLetterOf(std::string_view code) {
  if (code.size() != 4 || code.substr(0, 3) != "Key" || code[3] < 'A' || code[3] > 'Z') return 0;
  return static_cast<char>(code[3] - 'A' + 'a');
}

}  // namespace

KeyBytes MapDomKeyDown(std::string_view key, std::string_view code, unsigned modifiers) {
  KeyPress press;
  press.key = Find(kKeypadKeys, code);
  if (press.key == NamedKey::None) press.key = Find(kNamedKeys, key);
  if (press.key == NamedKey::None) press.character = CharacterOf(key);
  press.placeLetter = PlaceLetterOf(code);
  press.alt = (modifiers & kDomAlt) != 0;
  press.ctrl = (modifiers & kDomCtrl) != 0;
  press.shift = (modifiers & kDomShift) != 0;
  press.altGr = (modifiers & kDomAltGraph) != 0;
  press.numLock = (modifiers & kDomNumLock) != 0;
  KeyBytes result = MapKeyPress(press);
  // What the window would take from text input: a printable ASCII character,
  // unless the key gave bytes of its own or is a chord that types nothing
  // (Ctrl or Meta without AltGr; Ctrl with Alt is AltGr).
  const bool altGr = press.altGr || (press.alt && press.ctrl);
  const bool chord = ((modifiers & kDomMeta) != 0 || press.ctrl) && !altGr;
  if (result.count == 0 && !result.suppressText && !chord && IsPrintable(key)) {
    result.bytes[0] = static_cast<std::uint8_t>(key[0]);
    result.count = 1;
  }
  return result;
}

bool DomKeyTaken(const KeyBytes& result) {
  return result.count > 0 || result.window != WindowAction::None || result.suppressText;
}
