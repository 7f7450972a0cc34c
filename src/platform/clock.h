#pragma once
// The program's clock, in milliseconds, for what is timed (the progress of a
// long load). In the window it is the real clock; under the replay driver
// and in tests it is a virtual one that stands still until ClockAdvance
// (a `wait` line) moves it, so that every timed behaviour is repeatable.

#include <cstdint>

std::uint64_t ClockMilliseconds();
// Moves the virtual clock on; the window's real clock is not touched.
void ClockAdvance(std::uint64_t milliseconds);
void ClockReset();  // the virtual clock back to 0 (tests)
