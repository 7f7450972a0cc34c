#pragma once
// The one translation of key presses into keyboard-buffer bytes, shared by
// every backend (the SDL window, the web page) and by the replay script's key
// names. A backend turns its native event into a KeyPress; everything after
// that is decided here.

#include <cstdint>
#include <string_view>

// Keys that do not type a character.
enum class NamedKey : std::uint8_t {
  None,
  Esc,
  Enter,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Insert,
  Delete,
  Home,
  End,
  PgUp,
  PgDn,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  PrintScreen,
  // The keypad's keys; without Num Lock they are the navigation keys.
  KeypadEnter,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
};

struct KeyPress {
  NamedKey key = NamedKey::None;
  // For a key that is no named key: its character without Shift ('a'..'z',
  // '0'..'9', ...), or 0 when the layout gives it none in ASCII.
  char character = 0;
  // The Latin letter ('a'..'z') at the key's place on the keyboard, for
  // Alt+letter on layouts whose letters are not Latin; 0 when none.
  char placeLetter = 0;
  bool alt = false;
  bool ctrl = false;
  bool shift = false;  // only Shift+Tab asks
  bool altGr = false;  // types characters; it is neither Alt nor Ctrl
  bool numLock = false;
};

// What a key press gives.
enum class WindowAction : std::uint8_t {
  None,
  ToggleFullScreen,  // Alt+Enter
  AutomaticSize,     // Ctrl+0
};

struct KeyBytes {
  std::uint8_t bytes[2] = {0, 0};
  int count = 0;  // bytes for the keyboard buffer (0..2)
  // Handled by the window itself; such a key never reaches the program.
  WindowAction window = WindowAction::None;
  bool suppressText = false;  // drop the text input this key may also produce
};

KeyBytes MapKeyPress(const KeyPress& press);

// The bytes of a key by its name as replay scripts write it ("Esc", "F12",
// "PrintScreen", "Shift+Tab", "Alt+X", "Ctrl+Z", or one printable character
// other than space); false for an unknown name. Names are matched in any case.
bool KeyBytesByName(std::string_view name, KeyBytes& result);
