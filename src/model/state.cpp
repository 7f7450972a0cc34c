#include "model/state.h"

Board* BoardList = nullptr;
Board* currentBoard = nullptr;
Group* currentGroup = nullptr;
std::uint32_t boardsMade = 0;
