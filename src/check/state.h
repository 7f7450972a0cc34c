#pragma once
// Global state of the design check in the editor.

#include <cstdint>

#include "check/copper.h"
#include "check/finding_list.h"

extern bool checkShown;        // F3: findings marked on the board, counted on the message line
extern CheckBoard liveCheck;   // the check of the current board, while it is shown
extern bool visitedAny;        // Tab has gone to a finding since the check was shown
extern ListedFinding visited;  // that finding, as it was listed
extern std::uint64_t countShownFor;  // the board revision whose count the message line shows
extern std::uint64_t checksMade;     // checks from scratch so far (CheckBoard::generation)
