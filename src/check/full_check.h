#pragma once
// The design check of a whole board from scratch: what a board just loaded,
// new settings or a change too large to follow start from, and what the
// command line runs.

#include "check/copper.h"

// Everything the check keeps of the board, made anew from the board.
void CheckFromScratch(CheckBoard& check, const Board* board);
// The edge findings of every thing judged again (the edge changed).
void RejudgeAllEdges(CheckBoard& check);
