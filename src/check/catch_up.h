#pragma once
// Keeping the check of the board current as it changes. The board's journal
// (model/change_journal.h) says which points and connections were made,
// moved, marked or freed since the last catch-up; only the copper they touch
// is judged again, against what lies near it in the board's spatial index.
// A join or a split of nets relabels only its smaller side: a join drops the
// findings that became pairs of one net, a split judges the side that moved.
// A board that is not the one followed, new settings, or a journal that grew
// past what is worth following start again from scratch.

#include "check/copper.h"

// Brings `check` up to date with the board (null: forgets it); the board is
// followed from now on.
void CatchUp(CheckBoard& check, Board* board);
// Stops following the board of the check, if it still exists, and forgets it.
void ForgetCheck(CheckBoard& check);
