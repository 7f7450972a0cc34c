// The key map every backend shares: what a key press gives, whatever
// delivered it.
#include "platform/key_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies just the first count bytes, so one vector comparison checks both the length and the
// values, and whatever lies past count is ignored.
Bytes BytesOf(const KeyBytes& result) { return Bytes(result.bytes, result.bytes + result.count); }

KeyPress Named(NamedKey key) {
  KeyPress press;
  press.key = key;
  return press;
}

KeyPress Character(char c, bool alt = false, bool ctrl = false) {
  KeyPress press;
  press.character = c;
  press.alt = alt;
  press.ctrl = ctrl;
  return press;
}

TEST(KeyMap, PressesGiveBiosBytes) {
  // AltGr reaches the map in two forms, and both must stay text: here as Alt and Ctrl held
  // together, in altGrKey as a flag of its own.
  KeyPress altGr = Character('q', true, true);
  // The layout gives no usable character here (0), so the x has to come from placeLetter; the
  // result must equal that of a plain Alt+X.
  KeyPress cyrillicAltX = Character(0, true);
  cyrillicAltX.placeLetter = 'x';
  KeyPress keypadNumLock = Named(NamedKey::Keypad8);
  keypadNumLock.numLock = true;
  KeyPress altGrKey = Character('e');
  altGrKey.altGr = true;
  KeyPress shiftTab = Named(NamedKey::Tab);
  shiftTab.shift = true;
  // Copied after shift is set, so this press carries both modifiers.
  KeyPress altShiftTab = shiftTab;
  altShiftTab.alt = true;
  struct Case {
    const char* what;
    KeyPress press;
    Bytes bytes;
    // Tells apart two cases with empty bytes: true means the press yields nothing at all
    // (Alt+digit), false that it is left to arrive as text.
    bool suppressText;
  };
  // A leading 0 marks an extended key, with its code in the second byte. Ctrl with a letter gives
  // the letter's place in the alphabet: a is 1, z is 26.
  const std::vector<Case> cases = {
      {"Esc", Named(NamedKey::Esc), {27}, true},
      {"keypad Enter", Named(NamedKey::KeypadEnter), {13}, true},
      {"F12", Named(NamedKey::F12), {0, 0x86}, true},
      {"Print Screen", Named(NamedKey::PrintScreen), {0, 0x72}, true},
      {"Tab", Named(NamedKey::Tab), {9}, true},
      {"Shift+Tab is 0 and Tab's scan code", shiftTab, {0, 0x0F}, true},
      {"Alt+Shift+Tab is no Shift+Tab", altShiftTab, {9}, true},
      {"keypad 8 without Num Lock", Named(NamedKey::Keypad8), {0, 0x48}, true},
      {"keypad 8 with Num Lock types", keypadNumLock, {}, false},
      {"Alt+X", Character('x', true), {0, 0x2D}, true},
      {"Alt+X on a Cyrillic layout", cyrillicAltX, {0, 0x2D}, true},
      {"Alt+digit gives nothing", Character('1', true), {}, true},
      {"Ctrl+Z", Character('z', false, true), {26}, true},
      {"Ctrl+A", Character('a', false, true), {1}, true},
      {"Ctrl with Alt is AltGr: text", altGr, {}, false},
      {"AltGr letter is text", altGrKey, {}, false},
      {"a plain letter is text", Character('x'), {}, false},
  };
  for (const Case& c : cases) {
    const KeyBytes result = MapKeyPress(c.press);
    EXPECT_EQ(BytesOf(result), c.bytes) << c.what;
    EXPECT_EQ(result.suppressText, c.suppressText) << c.what;
    EXPECT_EQ(result.window, WindowAction::None) << c.what;
  }
}

TEST(KeyMap, WindowKeysNeverReachTheProgram) {
  KeyPress altEnter = Named(NamedKey::Enter);
  altEnter.alt = true;
  KeyPress ctrlZero = Character('0', false, true);
  for (const auto& [press, action] : {std::pair{altEnter, WindowAction::ToggleFullScreen},
                                      std::pair{ctrlZero, WindowAction::AutomaticSize}}) {
    const KeyBytes result = MapKeyPress(press);
    EXPECT_EQ(result.window, action);
    // No bytes and no text: both ways into the program must be shut, or Ctrl+0 would also type a
    // 0.
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(result.suppressText);
  }
}

}  // namespace
