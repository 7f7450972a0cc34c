#pragma once
// Global state of the program shell.

#include <cstdint>
#include <string>

extern std::uint8_t keyAscii;           // ASCII code read in this pass, kNoKey for none
extern std::uint8_t keyScan;            // scan code read in this pass, kNoKey unless keyAscii is 0
extern std::int32_t heapBeforeCleanup;  // free heap after the loop, before teardown
extern std::uint16_t exitPointCount;    // points of the current board at exit
