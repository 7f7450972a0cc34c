/*
 * Defines the shell's shared globals with the values they start with.
 */
#include "shell/state.h"

std::uint8_t keyAscii = 255;
std::uint8_t keyScan = 255;
std::int32_t heapBeforeCleanup = 0;
std::uint16_t exitPointCount = 0;
