#pragma once
// Reading one key without waiting, as every caller does it.

#include <cstdint>

// ascii := the next byte, or kNoKey when no key waits; scan := the following
// byte when ascii is 0, else kNoKey.
void ReadKeyNoWait(std::uint8_t& ascii, std::uint8_t& scan);
