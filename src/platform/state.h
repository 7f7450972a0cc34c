#pragma once
// Global state of the platform layer that the program reads directly.

#include <cstdint>
#include <string>

#include "platform/progress.h"

extern std::int32_t heapAtStart;       // free heap at entry; base of every "used" figure
extern std::int16_t lastMouseX;        // mouse column seen by the last PollMouseMove that moved
extern std::int16_t lastMouseY;        // mouse row seen by the last PollMouseMove that moved
extern bool mouseMoved;                // result of the last PollMouseMove
extern ProgressShower progressShower;  // shows long work's progress; null: nothing is shown
// What a step beyond the specified program (a full board, an export, a load
// whose settings were out of range) has to say on the message line, for the
// shell to show once the step is over; empty for nothing. The one channel of
// such messages.
extern std::string notice;
