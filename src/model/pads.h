#pragma once
// Which points of a board are its pads.

#include "model/records.h"

// Whether the point is a pad by the rule.
bool IsPad(const Point& point, PadRule rule);
// Whether the board has a marked pad.
bool HasMarkedPads(const Board& board);
