#include "model/state.h"

Board* BoardList = nullptr;
Board* currentBoard = nullptr;
Group* currentGroup = nullptr;
std::uint32_t boardsMade = 0;
std::uint64_t revisionsGiven = 0;  // never set back: no two boards of a run share a revision
