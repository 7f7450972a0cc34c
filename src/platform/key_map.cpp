#include "platform/key_map.h"

#include "platform/ascii_text.h"
#include "platform/key_codes.h"

namespace {

struct NamedKeyBytes {
  NamedKey key;
  std::string_view name;  // as replay scripts write it; empty for keypad keys
  std::uint8_t ascii;     // 0 for an extended key
  std::uint8_t scan;      // its scan code
};

constexpr NamedKeyBytes kNamedKeys[] = {
    {NamedKey::Esc, "Esc", kKeyEsc, 0},
    {NamedKey::Enter, "Enter", kKeyEnter, 0},
    {NamedKey::Backspace, "Backspace", kKeyBackspace, 0},
    {NamedKey::Tab, "Tab", kKeyTab, 0},
    {NamedKey::Up, "Up", 0, kScanUp},
    {NamedKey::Down, "Down", 0, kScanDown},
    {NamedKey::Left, "Left", 0, kScanLeft},
    {NamedKey::Right, "Right", 0, kScanRight},
    {NamedKey::Insert, "Insert", 0, kScanInsert},
    {NamedKey::Delete, "Delete", 0, kScanDelete},
    {NamedKey::Home, "Home", 0, kScanHome},
    {NamedKey::End, "End", 0, kScanEnd},
    {NamedKey::PgUp, "PgUp", 0, kScanPgUp},
    {NamedKey::PgDn, "PgDn", 0, kScanPgDn},
    {NamedKey::F1, "F1", 0, kScanF1},
    {NamedKey::F2, "F2", 0, kScanF1 + 1},
    {NamedKey::F3, "F3", 0, kScanF1 + 2},
    {NamedKey::F4, "F4", 0, kScanF1 + 3},
    {NamedKey::F5, "F5", 0, kScanF1 + 4},
    {NamedKey::F6, "F6", 0, kScanF1 + 5},
    {NamedKey::F7, "F7", 0, kScanF1 + 6},
    {NamedKey::F8, "F8", 0, kScanF1 + 7},
    {NamedKey::F9, "F9", 0, kScanF1 + 8},
    {NamedKey::F10, "F10", 0, kScanF10},
    {NamedKey::F11, "F11", 0, kScanF11},
    {NamedKey::F12, "F12", 0, kScanF12},
    {NamedKey::PrintScreen, "PrintScreen", 0, kScanPrintScreen},
    {NamedKey::KeypadEnter, "", kKeyEnter, 0},
};

// The keypad's second meaning while Num Lock is off; with it on, the digits
// arrive as text input.
constexpr NamedKeyBytes kKeypadKeys[] = {
    {NamedKey::Keypad8, "", 0, kScanUp},     {NamedKey::Keypad2, "", 0, kScanDown},
    {NamedKey::Keypad4, "", 0, kScanLeft},   {NamedKey::Keypad6, "", 0, kScanRight},
    {NamedKey::Keypad0, "", 0, kScanInsert}, {NamedKey::KeypadPeriod, "", 0, kScanDelete},
    {NamedKey::Keypad7, "", 0, kScanHome},   {NamedKey::Keypad1, "", 0, kScanEnd},
    {NamedKey::Keypad9, "", 0, kScanPgUp},   {NamedKey::Keypad3, "", 0, kScanPgDn},
};

void SetBytes(KeyBytes& result, std::uint8_t ascii, std::uint8_t scan) {
  result.bytes[0] = ascii;
  result.bytes[1] = scan;
  result.count = ascii == 0 ? 2 : 1;
  result.suppressText = true;
}

template <std::size_t N>
bool FindNamed(const NamedKeyBytes (&table)[N], NamedKey key, KeyBytes& result) {
  for (const NamedKeyBytes& entry : table) {
    if (entry.key != key) continue;
    SetBytes(result, entry.ascii, entry.scan);
    return true;
  }
  return false;
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// "Alt+X" and "Ctrl+X": the prefix's letter, lower case, or 0.
char PrefixLetter(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 1 || !SameNoCase(name.substr(0, prefix.size()), prefix)) {
    return 0;
  }
  const char letter = LowerAscii(name.back());
  return IsLetter(letter) ? letter : 0;
}

// The letter of an Alt or Ctrl chord: the key's own Latin letter; for a
// letter of another script (no ASCII character) the Latin letter at the
// key's place, so that Alt+X quits on a Cyrillic layout too.
char ChordLetterOf(const KeyPress& press) {
  if (press.key != NamedKey::None) return 0;
  if (IsLetter(press.character)) return press.character;
  if (press.character != 0) return 0;  // a digit or a sign
  return press.placeLetter;
}

}  // namespace

KeyBytes MapKeyPress(const KeyPress& press) {
  KeyBytes result;
  // AltGr types characters; Ctrl with Alt is AltGr on some systems.
  const bool alt = press.alt && !press.altGr && !press.ctrl;
  const bool ctrl = press.ctrl && !press.alt && !press.altGr;
  const bool enter = press.key == NamedKey::Enter || press.key == NamedKey::KeypadEnter;
  if (alt && enter) {
    result.window = WindowAction::ToggleFullScreen;
    result.suppressText = true;
    return result;
  }
  if (ctrl && press.key == NamedKey::None && press.character == '0') {
    result.window = WindowAction::AutomaticSize;
    result.suppressText = true;
    return result;
  }
  // Shift+Tab is 0 and the scan code of Tab, as a PC BIOS gives it.
  if (press.key == NamedKey::Tab && press.shift && !alt && !ctrl) {
    SetBytes(result, 0, kScanShiftTab);
    return result;
  }
  if (FindNamed(kNamedKeys, press.key, result)) return result;
  if (!press.numLock && FindNamed(kKeypadKeys, press.key, result)) return result;
  const char letter = ChordLetterOf(press);
  if (alt) {
    // Alt+letter is 0 and the letter's scan code without the letter itself;
    // any other Alt chord types nothing.
    result.suppressText = true;
    if (IsLetter(letter)) SetBytes(result, 0, kLetterScan[letter - 'a']);
  } else if (ctrl && IsLetter(letter)) {
    SetBytes(result, CtrlKey(letter), 0);
  }
  return result;
}

bool KeyBytesByName(std::string_view name, KeyBytes& result) {
  result = KeyBytes{};
  if (name.size() == 1 && name[0] > 32 && name[0] <= 126) {
    SetBytes(result, static_cast<std::uint8_t>(name[0]), 0);
    return true;
  }
  if (SameNoCase(name, "Space")) {
    SetBytes(result, kKeySpace, 0);
    return true;
  }
  if (SameNoCase(name, "Shift+Tab")) {
    SetBytes(result, 0, kScanShiftTab);
    return true;
  }
  for (const NamedKeyBytes& entry : kNamedKeys) {
    if (entry.name.empty() || !SameNoCase(name, entry.name)) continue;
    SetBytes(result, entry.ascii, entry.scan);
    return true;
  }
  if (const char letter = PrefixLetter(name, "Alt+")) {
    SetBytes(result, 0, kLetterScan[letter - 'a']);
    return true;
  }
  if (const char letter = PrefixLetter(name, "Ctrl+")) {
    SetBytes(result, CtrlKey(letter), 0);
    return true;
  }
  return false;
}
