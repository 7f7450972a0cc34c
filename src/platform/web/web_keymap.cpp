#include "platform/web/web_keymap.h"

#include <string>
#include <vector>

#include "platform/replay_script.h"

namespace {

struct DomName {
  std::string_view dom;   // KeyboardEvent.key
  std::string_view name;  // the key's name in the replay script's key table
};

// The keypad needs no table of its own: with Num Lock off the page already
// names its keys as the arrows, Home, End, ... they stand for.
constexpr DomName kNamedKeys[] = {
    {"Escape", "Esc"},
    {"Enter", "Enter"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Insert", "Insert"},
    {"Delete", "Delete"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
};

bool SetNamed(DomKeyResult& result, std::string_view name) {
  std::vector<std::uint8_t> bytes;
  if (!LookUpKeyName(name, bytes) || bytes.empty() || bytes.size() > 2) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) result.bytes[i] = bytes[i];
  result.count = static_cast<int>(bytes.size());
  result.consumed = true;
  return true;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letter of an Alt chord: the key's own Latin letter, else (a Cyrillic or
// Greek letter key) the letter at the key's place; 0 for any other key.
char AltLetter(std::string_view key, std::string_view code) {
  if (key.size() == 1 && IsAsciiLetter(key[0])) return key[0];
  const bool nonAsciiChar = !key.empty() && static_cast<unsigned char>(key[0]) >= 0x80;
  if (nonAsciiChar && code.size() == 4 && code.substr(0, 3) == "Key" && IsAsciiLetter(code[3])) {
    return code[3];
  }
  return 0;
}

}  // namespace

DomKeyResult MapDomKeyDown(std::string_view key, std::string_view code, unsigned modifiers) {
  DomKeyResult result;
  // AltGr (or Ctrl+Alt on some systems) types characters; it is no Alt.
  const bool altGraph = (modifiers & kDomAltGraph) != 0 ||
                        ((modifiers & kDomAlt) != 0 && (modifiers & kDomCtrl) != 0);
  const bool alt = (modifiers & kDomAlt) != 0 && !altGraph;
  if (alt && key == "Enter") {
    result.toggleFullScreen = true;
    result.consumed = true;
    return result;
  }
  for (const DomName& named : kNamedKeys) {
    if (named.dom == key) {
      SetNamed(result, named.name);
      return result;
    }
  }
  if (alt) {
    // Alt+letter is 0 and the letter's scan code without the letter itself;
    // any other Alt chord types nothing.
    result.consumed = true;
    const char letter = AltLetter(key, code);
    if (letter != 0) SetNamed(result, std::string("Alt+") + letter);
    return result;
  }
  // A printable ASCII character; Ctrl and Meta chords stay the browser's.
  if ((modifiers & (kDomCtrl | kDomMeta)) != 0 && !altGraph) return result;
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
    result.bytes[0] = static_cast<std::uint8_t>(key[0]);
    result.count = 1;
    result.consumed = true;
  }
  return result;
}
