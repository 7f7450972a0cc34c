#pragma once
// The group manager: a modal tree browser that chooses currentGroup.

#include "model/records.h"

void GroupManager(Board* board);
