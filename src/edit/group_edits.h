#pragma once
// Changes to the group tree of a board, each one step of its undo history:
// what the group manager's N, V, J and Delete do.

#include <string_view>

#include "model/records.h"

// A new group ("Nova skupina") just after `after` among its siblings; a new
// top-level group when `after` is null. Null for a null board.
Group* EditNewGroupAfter(Board* board, Group* after);
// A new group as the first child of `parent` (top-level when it is null).
Group* EditNewChildGroup(Board* board, Group* parent);
// The group's new name (the same name changes nothing).
void EditRenameGroup(Board* board, Group* group, std::string_view name);
// Whether no point and no outline vertex belongs to the group or to a group
// below it.
bool GroupHoldsNothing(const Board* board, const Group* group);
// Removes a group that holds nothing, with the groups below it and their
// outlines (all without vertices). When currentGroup was among them, the
// group's parent becomes current, else the first top-level group, else none.
void EditRemoveEmptyGroup(Board* board, Group* group);
