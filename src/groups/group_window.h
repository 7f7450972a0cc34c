#pragma once
// The group manager's window of at most 11 rows, drawn with DrawListLine.

#include <cstdint>
#include <string>

#include "model/records.h"

// windowBottom := windowTop, then StepDown on it 10 times.
void WindowFromTop();
// windowTop := windowBottom, then StepUp on it 10 times.
void WindowFromBottom();
// Draws the window (clearing the drawing area first when redraw is set).
void DrawGroupList();
// Draws the group on the row and advances the row.
void DrawGroupRow(Group* group, int& row);

// A row's colour and text, as DrawGroupRow draws them.
std::uint8_t GroupRowColour(const Group* group);
std::string GroupRowText(const Group* group);
