#pragma once
// The fabrication settings of a board (the menu's V): one row a setting with
// its value and unit, Up and Down choose, Enter changes the chosen one (a
// length or a name is typed on the message line, a choice goes to the next
// one), Esc closes. Every change is a step of the board's undo history; a
// value out of range is refused with the bell and the reason.

#include <vector>

#include "model/records.h"
#include "platform/key_table.h"

void FabSettingsDialog(Board* board);
// The dialog's keys; its own screen names them.
std::vector<KeyRowInfo> FabSettingsKeyRows();
