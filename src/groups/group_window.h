#pragma once
// The group manager's window of at most 11 rows, drawn with DrawListLine.

#include <cstdint>
#include <string>

#include "model/records.h"

// The window and its cursor; lives for one opening of the manager.
struct GroupWindow {
  Group* windowTop = nullptr;     // group on the first row
  Group* windowBottom = nullptr;  // group on the last row, at most 10 steps below windowTop
  Group* cursor = nullptr;        // the highlighted group
  bool redraw = false;            // clear the drawing area before the next drawing
};

// windowBottom := windowTop, then StepDown on it 10 times.
void WindowFromTop(GroupWindow& window);
// windowTop := windowBottom, then StepUp on it 10 times.
void WindowFromBottom(GroupWindow& window);
// Whether the group stands on a row of the window.
bool InWindow(const GroupWindow& window, const Group* group);
// Draws the window (clearing the drawing area first when redraw is set).
void DrawGroupList(GroupWindow& window);

// A row's colour and text, as the window draws them.
std::uint8_t GroupRowColour(const GroupWindow& window, const Group* group);
std::string GroupRowText(const Group* group);
