#pragma once
// The group manager: a modal tree browser that chooses currentGroup.

#include <vector>

#include "model/records.h"
#include "platform/key_table.h"

void GroupManager(Board* board);
// The manager's keys, in the order of the key help.
std::vector<KeyRowInfo> GroupManagerKeyRows();
