#pragma once
// Reading one key without waiting, as every caller does it.

#include <cstddef>
#include <cstdint>

// ascii := the next byte, or 255 when no key waits; scan := the following
// byte when ascii is 0, else 255.
void ReadKeyNoWait(std::uint8_t& ascii, std::uint8_t& scan);
// Waits for one key and consumes it (after a failure message).
void WaitForKey();

// One entry of a key table: a code and what it does.
struct KeyBinding {
  std::uint8_t code;
  void (*action)();
};

// Runs the action bound to the code, if any (the first match).
template <std::size_t N>
void DispatchKey(const KeyBinding (&table)[N], std::uint8_t code) {
  for (const KeyBinding& binding : table) {
    if (binding.code == code) {
      binding.action();
      return;
    }
  }
}
