#pragma once
// Global state of the group manager; meaningful only while it is open.

#include "model/records.h"

extern Group* windowTop;     // group on the first row of the window
extern Group* windowBottom;  // group on the last row, at most 10 steps below windowTop
extern Group* cursor;        // the highlighted group
extern bool redraw;          // clear the drawing area before the next drawing
