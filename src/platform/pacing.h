#pragma once
// The main loop's hook into the platform.

#include <cstdint>

// Called at the start of every main-loop pass: takes new input (the window's
// events or the replay script) and applies the queued mouse events.
void BeginPass();

// Something is due at that time of the program's clock (platform/clock.h):
// an idle window wakes by then even when no input comes. The earliest time
// asked for since the last wake counts.
void WakeAt(std::uint64_t clockMilliseconds);
// Milliseconds from now until the earliest time asked for, or -1 for none;
// the backend's idle wait asks.
std::int64_t MillisecondsUntilWake();
