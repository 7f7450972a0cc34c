#pragma once
// Global state of the board model.

#include "model/records.h"

extern Board* BoardList;              // newest board; every board is reachable through `next`
extern Board* currentBoard;           // the board being edited, or null
extern Group* currentGroup;           // the group that receives new points, or null
extern std::uint32_t boardsMade;      // boards made in this run; the last one's serial
extern std::uint64_t revisionsGiven;  // the last board revision given, to any board
