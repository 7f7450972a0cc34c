#pragma once
// Key tables: where behaviour is chosen by a key code, the choice is a table.

#include <cstddef>
#include <cstdint>

// One entry of a key table: a code and what it does.
struct KeyBinding {
  std::uint8_t code;
  void (*action)();
};

// The first entry bound to the code, or null.
template <std::size_t N>
const KeyBinding* FindKeyBinding(const KeyBinding (&table)[N], std::uint8_t code) {
  for (const KeyBinding& binding : table) {
    if (binding.code == code) return &binding;
  }
  return nullptr;
}

// Runs the action bound to the code, if any.
template <std::size_t N>
void DispatchKey(const KeyBinding (&table)[N], std::uint8_t code) {
  if (const KeyBinding* binding = FindKeyBinding(table, code)) binding->action();
}
