#pragma once
// Global state of the platform layer that the program reads directly.

#include <cstdint>

#include "platform/progress.h"

extern std::int32_t heapAtStart;       // free heap at entry; base of every "used" figure
extern std::int16_t lastMouseX;        // mouse column seen by the last PollMouseMove that moved
extern std::int16_t lastMouseY;        // mouse row seen by the last PollMouseMove that moved
extern bool mouseMoved;                // result of the last PollMouseMove
extern ProgressShower progressShower;  // shows long work's progress; null: nothing is shown
