#pragma once
// The keys of the main screen that wait while an outline is drawn, in the
// order they came; the main loop takes one a pass once the outline has ended.

#include <cstdint>

// Most keys that wait; a key beyond them is dropped.
inline constexpr int kMaxWaitingKeys = 256;

// False (the key is dropped) when kMaxWaitingKeys already wait.
bool KeepWaitingKey(std::uint8_t ascii, std::uint8_t scan);
// The oldest waiting key; false when none waits.
bool TakeWaitingKey(std::uint8_t& ascii, std::uint8_t& scan);
void ClearWaitingKeys();
