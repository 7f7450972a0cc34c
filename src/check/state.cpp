/*
 * Holds the design check's global state, which starts with nothing shown.
 */
#include "check/state.h"

bool checkShown = false;
CheckBoard liveCheck;
bool visitedAny = false;
ListedFinding visited;
std::uint64_t countShownFor = 0;
std::uint64_t checksMade = 0;
