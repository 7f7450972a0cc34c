#pragma once
// Points made by the edit commands, within the limit of one board.

#include "model/records.h"
#include "platform/translation.h"

// The message line's text when a board cannot take another point.
inline constexpr std::string_view kPointLimitMessage = N_("Cuprex uz ma 65535 bodu");

// Whether NewPoint would make a point in the board.
bool BoardCanTakePoint(const Board* board);
// NewPoint in currentBoard and currentGroup with number 0. When the board is
// full `notice` says so; point keeps its value unless one was made.
void NewEditorPoint(Point*& point, Float48 x, Float48 y);
