/*
 * Switches boards and resets the current group to the new board's first, or null.
 */
#include "model/current_board.h"

#include "model/state.h"

namespace {

void (*boardChangeHook)() = nullptr;  // run after currentBoard changed

}  // namespace

void SelectBoard(Board* board) {
  Board* const before = currentBoard;
  currentBoard = board;
  currentGroup = board != nullptr ? board->groups : nullptr;
  // Reselecting the same board resets the group without running the hook.
  if (board != before && boardChangeHook != nullptr) boardChangeHook();
}

void SetBoardChangeHook(void (*hook)()) { boardChangeHook = hook; }
