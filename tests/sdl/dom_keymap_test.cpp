// The page maps its keys as the window does: the same key gives the same
// bytes through the DOM's names as through SDL's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keymap.h"
#include "platform/web/web_keymap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SameKey {
  const char* domKey;
  const char* domCode;
  unsigned domModifiers;
  SDL_Keycode sdlKey;
  std::uint16_t sdlMod;
  SDL_Scancode sdlScancode;
};

TEST(DomKeymap, GivesTheBytesOfTheSdlKeymap) {
  const std::vector<SameKey> cases = {
      {"Escape", "Escape", 0, SDLK_ESCAPE, KMOD_NONE, SDL_SCANCODE_ESCAPE},
      {"Enter", "Enter", 0, SDLK_RETURN, KMOD_NONE, SDL_SCANCODE_RETURN},
      {"Enter", "NumpadEnter", 0, SDLK_KP_ENTER, KMOD_NUM, SDL_SCANCODE_KP_ENTER},
      {"Backspace", "Backspace", 0, SDLK_BACKSPACE, KMOD_NONE, SDL_SCANCODE_BACKSPACE},
      {"Tab", "Tab", 0, SDLK_TAB, KMOD_NONE, SDL_SCANCODE_TAB},
      {"Tab", "Tab", kDomShift, SDLK_TAB, KMOD_LSHIFT, SDL_SCANCODE_TAB},
      {"F3", "F3", 0, SDLK_F3, KMOD_NONE, SDL_SCANCODE_F3},
      {"ArrowUp", "ArrowUp", 0, SDLK_UP, KMOD_NONE, SDL_SCANCODE_UP},
      {"ArrowDown", "ArrowDown", 0, SDLK_DOWN, KMOD_NONE, SDL_SCANCODE_DOWN},
      {"ArrowLeft", "ArrowLeft", 0, SDLK_LEFT, KMOD_NONE, SDL_SCANCODE_LEFT},
      {"ArrowRight", "ArrowRight", 0, SDLK_RIGHT, KMOD_NONE, SDL_SCANCODE_RIGHT},
      {"Insert", "Insert", 0, SDLK_INSERT, KMOD_NONE, SDL_SCANCODE_INSERT},
      {"Delete", "Delete", 0, SDLK_DELETE, KMOD_NONE, SDL_SCANCODE_DELETE},
      {"Home", "Home", 0, SDLK_HOME, KMOD_NONE, SDL_SCANCODE_HOME},
      {"End", "End", 0, SDLK_END, KMOD_NONE, SDL_SCANCODE_END},
      {"PageUp", "PageUp", 0, SDLK_PAGEUP, KMOD_NONE, SDL_SCANCODE_PAGEUP},
      {"PageDown", "PageDown", 0, SDLK_PAGEDOWN, KMOD_NONE, SDL_SCANCODE_PAGEDOWN},
      {"F1", "F1", 0, SDLK_F1, KMOD_NONE, SDL_SCANCODE_F1},
      {"F5", "F5", 0, SDLK_F5, KMOD_NONE, SDL_SCANCODE_F5},
      {"F10", "F10", 0, SDLK_F10, KMOD_NONE, SDL_SCANCODE_F10},
      {"F12", "F12", 0, SDLK_F12, KMOD_NONE, SDL_SCANCODE_F12},
      {"PrintScreen", "PrintScreen", 0, SDLK_PRINTSCREEN, KMOD_NONE, SDL_SCANCODE_PRINTSCREEN},
      // The keypad with Num Lock off: the page names the key it stands for.
      {"ArrowUp", "Numpad8", 0, SDLK_KP_8, KMOD_NONE, SDL_SCANCODE_KP_8},
      {"PageDown", "Numpad3", 0, SDLK_KP_3, KMOD_NONE, SDL_SCANCODE_KP_3},
      {"Home", "Numpad7", 0, SDLK_KP_7, KMOD_NONE, SDL_SCANCODE_KP_7},
      {"Delete", "NumpadDecimal", 0, SDLK_KP_PERIOD, KMOD_NONE, SDL_SCANCODE_KP_PERIOD},
      {"x", "KeyX", kDomAlt, SDLK_x, KMOD_LALT, SDL_SCANCODE_X},
      {"X", "KeyX", kDomAlt, SDLK_x, KMOD_LALT | KMOD_LSHIFT, SDL_SCANCODE_X},
      {"a", "KeyA", kDomAlt, SDLK_a, KMOD_LALT, SDL_SCANCODE_A},
      // A Cyrillic layout: Alt+X is the key where X is.
      {"\xD1\x87", "KeyX", kDomAlt, 0x447, KMOD_LALT, SDL_SCANCODE_X},
      // Alt with a key that is no letter types nothing.
      {"1", "Digit1", kDomAlt, SDLK_1, KMOD_LALT, SDL_SCANCODE_1},
      // Ctrl+letter is the letter's control code, on any layout.
      {"z", "KeyZ", kDomCtrl, SDLK_z, KMOD_LCTRL, SDL_SCANCODE_Z},
      {"\xD1\x8F", "KeyZ", kDomCtrl, 0x44F, KMOD_LCTRL, SDL_SCANCODE_Z},
      {"Shift", "ShiftLeft", 0, SDLK_LSHIFT, KMOD_NONE, SDL_SCANCODE_LSHIFT},
  };
  for (const SameKey& c : cases) {
    const KeyBytes dom = MapDomKeyDown(c.domKey, c.domCode, c.domModifiers);
    const KeyBytes sdl = MapSdlKeyDown(c.sdlKey, c.sdlMod, c.sdlScancode);
    EXPECT_EQ(Bytes(dom.bytes, dom.bytes + dom.count), Bytes(sdl.bytes, sdl.bytes + sdl.count))
        << c.domKey << " " << c.domCode;
    // A key the window keeps from text input is one the page keeps from the browser.
    EXPECT_EQ(DomKeyTaken(dom), sdl.suppressText) << c.domKey << " " << c.domCode;
  }
}

TEST(DomKeymap, WindowKeysAreThePages) {
  struct WindowKey {
    const char* key;
    const char* code;
    unsigned modifiers;
    SDL_Keycode sdlKey;
    std::uint16_t sdlMod;
    WindowAction action;
  };
  const std::vector<WindowKey> cases = {
      {"Enter", "Enter", kDomAlt, SDLK_RETURN, KMOD_LALT, WindowAction::ToggleFullScreen},
      {"Enter", "NumpadEnter", kDomAlt, SDLK_KP_ENTER, KMOD_LALT, WindowAction::ToggleFullScreen},
      {"0", "Digit0", kDomCtrl, SDLK_0, KMOD_LCTRL, WindowAction::AutomaticSize},
  };
  for (const WindowKey& c : cases) {
    const KeyBytes dom = MapDomKeyDown(c.key, c.code, c.modifiers);
    EXPECT_EQ(dom.window, c.action) << c.code;
    EXPECT_EQ(dom.window, MapSdlKeyDown(c.sdlKey, c.sdlMod).window) << c.code;
    EXPECT_EQ(dom.count, 0) << c.code;
    EXPECT_TRUE(DomKeyTaken(dom)) << c.code;
  }
}

// Characters come from the key-down event itself in the page (SDL sends
// them as text input): printable ASCII as typed, nothing else.
TEST(DomKeymap, TypedCharacters) {
  struct Typed {
    const char* key;
    const char* code;
    unsigned modifiers;
    Bytes bytes;
    bool consumed;
  };
  const std::vector<Typed> cases = {
      {"a", "KeyA", 0, {'a'}, true},
      {"A", "KeyA", 0, {'A'}, true},
      {" ", "Space", 0, {' '}, true},
      {"+", "NumpadAdd", 0, {'+'}, true},
      {"8", "Numpad8", kDomNumLock, {'8'}, true},
      {".", "NumpadDecimal", kDomNumLock, {'.'}, true},
      // AltGr, as the page reports it or as Ctrl+Alt, types its character.
      {"@", "KeyQ", kDomAltGraph, {'@'}, true},
      {"@", "KeyQ", kDomCtrl | kDomAlt, {'@'}, true},
      // Outside ASCII: nothing, as the window drops such text.
      {"\xC3\xA4", "Quote", 0, {}, false},
      // Ctrl with a sign types nothing; Meta chords and keys the program
      // does not know stay the browser's.
      {"-", "Minus", kDomCtrl, {}, false},
      {"c", "KeyC", kDomMeta, {}, false},
      {"Unidentified", "", 0, {}, false},
      {"Shift", "ShiftLeft", 0, {}, false},
  };
  for (const Typed& c : cases) {
    const KeyBytes result = MapDomKeyDown(c.key, c.code, c.modifiers);
    EXPECT_EQ(Bytes(result.bytes, result.bytes + result.count), c.bytes) << c.key;
    EXPECT_EQ(DomKeyTaken(result), c.consumed) << c.key;
  }
}

}  // namespace
