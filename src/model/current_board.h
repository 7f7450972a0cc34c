#pragma once
// Which board is being edited: the one place that says so.

#include "model/records.h"

// Makes the board currentBoard and its first top-level group currentGroup;
// with a null board both become null. When the board differs from the one
// that was current, the hook set below runs afterwards.
void SelectBoard(Board* board);

// What must follow the current board elsewhere (the editor's pointers into
// the board it was on); nullptr removes it.
void SetBoardChangeHook(void (*hook)());
