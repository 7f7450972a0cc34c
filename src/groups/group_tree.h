#pragma once
// Walking the group tree in display order: a group, then (when Expanded) its
// children's subtrees, then its next sibling. None of these recurse: trees
// read from files can be hundreds of thousands of levels deep.

#include "model/records.h"

// depth := 1 for each top-level group of the board, one more than its parent
// for every other, visible or not. Nothing for a null board.
void SetGroupDepths(Board* board);
// Moves group to the next visible group; false when it was the last.
bool StepDown(Group*& group);
// Moves group to the previous visible group; false when it was the first.
bool StepUp(Group*& group);
// Sets Expanded on a collapsed group with children; false otherwise.
bool ExpandGroup(Group* group);
// Clears Expanded on a group that has it; false otherwise.
bool CollapseGroup(Group* group);
