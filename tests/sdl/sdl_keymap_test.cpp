/*
 * Checks how SDL key events and text input become the bytes the program reads. Key-down cases go
 * through MapSdlKeyDown, which yields bytes, a flag that keeps the key out of text input, and a
 * window action; typed text goes through MapSdlText. Together the tests pin which of the two paths
 * delivers a key, so that a plain letter is not expected from key-down and Esc is not left to text
 * input.
 */
#include "platform/sdl/sdl_keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies just the first count entries, so whatever lies behind them in the array does not affect a
// comparison.
Bytes BytesOf(const KeyBytes& result) { return Bytes(result.bytes, result.bytes + result.count); }

// One key press and its expected result. Empty bytes mean that key-down itself delivers nothing;
// suppressText then tells whether text input may still deliver the character.
struct KeyCase {
  const char* what;
  SDL_Keycode key;
  std::uint16_t mod;
  Bytes bytes;
  bool suppressText;
};

// Keys without an ASCII code give two bytes, a 0 and then a scan code, as Up gives 0, 0x48. Ctrl
// with a letter gives the letter's place in the alphabet: A is 1, Z is 26.
TEST(SdlKeymap, KeyDownGivesBiosBytes) {
  // Lock states are mixed into the modifiers on purpose: Caps Lock leaves Ctrl+A at 1, while Num
  // Lock decides whether keypad 8 is an arrow or text. Alt+digit and Ctrl+digit both give no
  // bytes, but only Alt+digit is also kept from text input.
  const std::vector<KeyCase> cases = {
      {"Esc", SDLK_ESCAPE, KMOD_NONE, {27}, true},
      {"Enter", SDLK_RETURN, KMOD_NONE, {13}, true},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {13}, true},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}, true},
      {"Tab", SDLK_TAB, KMOD_NONE, {9}, true},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, {0, 0x0F}, true},
      {"right Shift+Tab", SDLK_TAB, KMOD_RSHIFT | KMOD_NUM, {0, 0x0F}, true},
      {"Up", SDLK_UP, KMOD_NONE, {0, 0x48}, true},
      {"Down", SDLK_DOWN, KMOD_NONE, {0, 0x50}, true},
      {"Left", SDLK_LEFT, KMOD_NONE, {0, 0x4B}, true},
      {"Right", SDLK_RIGHT, KMOD_NONE, {0, 0x4D}, true},
      {"Insert", SDLK_INSERT, KMOD_NONE, {0, 0x52}, true},
      {"Delete", SDLK_DELETE, KMOD_NONE, {0, 0x53}, true},
      {"Home", SDLK_HOME, KMOD_NONE, {0, 0x47}, true},
      {"End", SDLK_END, KMOD_NONE, {0, 0x4F}, true},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, {0, 0x49}, true},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {0, 0x51}, true},
      {"F1", SDLK_F1, KMOD_NONE, {0, 0x3B}, true},
      {"F10", SDLK_F10, KMOD_NONE, {0, 0x44}, true},
      {"F11", SDLK_F11, KMOD_NONE, {0, 0x85}, true},
      {"F12", SDLK_F12, KMOD_NONE, {0, 0x86}, true},
      {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, {0, 0x72}, true},
      {"Ctrl+Z", SDLK_z, KMOD_LCTRL, {26}, true},
      {"Ctrl+Y with Shift", SDLK_y, KMOD_RCTRL | KMOD_LSHIFT, {25}, true},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL | KMOD_CAPS, {1}, true},
      {"Ctrl+digit types nothing", SDLK_5, KMOD_LCTRL, {}, false},
      {"shifted arrow", SDLK_LEFT, KMOD_LSHIFT, {0, 0x4B}, true},
      {"Alt+X", SDLK_x, KMOD_LALT, {0, 0x2D}, true},
      {"right Alt+A", SDLK_a, KMOD_RALT, {0, 0x1E}, true},
      {"Alt+Z", SDLK_z, KMOD_LALT | KMOD_NUM, {0, 0x2C}, true},
      {"Alt+Q", SDLK_q, KMOD_LALT, {0, 0x10}, true},
      {"Alt+M", SDLK_m, KMOD_LALT | KMOD_CAPS, {0, 0x32}, true},
      {"Alt+digit types nothing", SDLK_1, KMOD_LALT, {}, true},
      {"AltGr letter is text", SDLK_x, KMOD_RALT | KMOD_MODE, {}, false},
      {"Ctrl+Alt letter is text (AltGr)", SDLK_q, KMOD_LCTRL | KMOD_RALT, {}, false},
      {"plain letter is text", SDLK_x, KMOD_NONE, {}, false},
      {"Space is text only", SDLK_SPACE, KMOD_NONE, {}, false},
      {"plus is text only", SDLK_PLUS, KMOD_NONE, {}, false},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, {0, 0x48}, true},
      {"keypad 0 without Num Lock", SDLK_KP_0, KMOD_NONE, {0, 0x52}, true},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, {0, 0x53}, true},
      {"keypad 8 with Num Lock is text", SDLK_KP_8, KMOD_NUM, {}, false},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}, false},
  };
  for (const KeyCase& c : cases) {
    // No scancode is passed here, so these results rest on the keycode and modifiers alone.
    const KeyBytes result = MapSdlKeyDown(c.key, c.mod);
    EXPECT_EQ(BytesOf(result), c.bytes) << c.what;
    EXPECT_EQ(result.suppressText, c.suppressText) << c.what;
    // Holds for Enter and keypad 0 too: without Alt or Ctrl they are ordinary keys.
    EXPECT_EQ(result.window, WindowAction::None) << c.what;
  }
}

// The keycode decides when it is a Latin letter; the scancode steps in only when it is not.
TEST(SdlKeymap, AltLetterOnANonLatinLayoutFallsBackToTheKeysPlace) {
  // Cyrillic "che" lies where X lies on a Latin keyboard: Alt+X still quits.
  const KeyBytes quit = MapSdlKeyDown(0x447, KMOD_LALT, SDL_SCANCODE_X);
  // The same two bytes as Alt+X in the table above.
  EXPECT_EQ(BytesOf(quit), (std::vector<std::uint8_t>{0, 0x2D}));
  EXPECT_TRUE(quit.suppressText);
  // A Latin letter keeps its own meaning wherever the key lies.
  EXPECT_EQ(BytesOf(MapSdlKeyDown(SDLK_z, KMOD_LALT, SDL_SCANCODE_Y)),
            (std::vector<std::uint8_t>{0, 0x2C}));
}

// The shortcut yields a window action with no bytes, and its text is suppressed so that no 0 is
// typed either.
TEST(SdlKeymap, CtrlZeroRestoresTheWindowSizeAndNeverReachesTheProgram) {
  const KeyBytes result = MapSdlKeyDown(SDLK_0, KMOD_LCTRL);
  EXPECT_EQ(result.window, WindowAction::AutomaticSize);
  EXPECT_EQ(result.count, 0);
  EXPECT_TRUE(result.suppressText);
  // The keypad's 0 is not part of the shortcut.
  EXPECT_EQ(MapSdlKeyDown(SDLK_KP_0, KMOD_LCTRL).window, WindowAction::None);
}

TEST(SdlKeymap, AltEnterTogglesFullScreenAndNeverReachesTheProgram) {
  // Both Enter keys with either Alt key, four combinations in all.
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER}) {
    for (std::uint16_t mod : {KMOD_LALT, KMOD_RALT}) {
      const KeyBytes result = MapSdlKeyDown(key, mod);
      EXPECT_EQ(result.window, WindowAction::ToggleFullScreen);
      EXPECT_EQ(result.count, 0);
      EXPECT_TRUE(result.suppressText);
    }
  }
}

// Each byte of the UTF-8 text is kept or dropped by itself, so letters around a dropped character
// survive in order. DEL (0x7F) is ASCII but not printable and is dropped as well.
TEST(SdlKeymap, TextGivesPrintableAsciiOnly) {
  struct Case {
    const char* text;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {" ", {32}},
      {"A", {'A'}},
      {"+", {'+'}},
      {"~", {'~'}},
      {"ab", {'a', 'b'}},
      {"\xC4\x9B", {}},            // e with caron: not in ASCII
      {"x\xC3\xA9y", {'x', 'y'}},  // e acute between two letters
      {"\x7F", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // As large as the text field of an SDL text event.
    std::uint8_t out[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    const int count = MapSdlText(c.text, out, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    EXPECT_EQ(Bytes(out, out + count), c.bytes) << c.text;
  }
  // Four characters for two places: the count returned is what was written, not the length of the
  // text.
  std::uint8_t small[2];
  EXPECT_EQ(MapSdlText("abcd", small, 2), 2) << "never writes past the end";
}

}  // namespace
