/*
 * Wraps edits of the current board in BeginStep and EndStep, so that one undo takes back
 * everything a key did. What to edit comes from shared state: the hover pointers, currentGroup and
 * the net marks. Undo and redo open no step; they end a pending edit first and drop the hover
 * pointers after a replay.
 */
#include "edit/edit_keys.h"

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/history.h"
#include "model/pads.h"
#include "model/state.h"

void EditDelete() {
  BeginStep(currentBoard);
  DeleteConnection(hoverConnection, currentBoard);
  // Runs after the connection is gone, since only then have its ends lost their reference; it
  // sweeps the whole board, even with no connection under the mouse.
  RemoveOrphanPoints(currentBoard);
  EndStep();
}

void EditInsert(int column, int row) {
  BeginStep(currentBoard);
  InsertPointOnConnection(hoverConnection, currentBoard, currentGroup, column, row);
  EndStep();
}

void EditRemoveOrphans() {
  BeginStep(currentBoard);
  RemoveOrphanPoints(currentBoard);
  EndStep();
}

void EditRenameBoard(std::string_view name) {
  if (currentBoard == nullptr || currentBoard->name.View() == name) return;
  BeginStep(currentBoard);
  RenameBoard(currentBoard, name);
  EndStep();
}

namespace {

void MoveIntoCurrentGroup(Point* point) {
  // A point shared by several marked connections comes here once for each; after the first move
  // the group matches and the rest do nothing.
  if (point != nullptr && point->group != currentGroup) {
    SetPointGroup(currentBoard, point, currentGroup);
  }
}

}  // namespace

void EditMoveIntoGroup() {
  if (currentBoard == nullptr || currentGroup == nullptr) return;
  BeginStep(currentBoard);
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
    if (c->netMark != 1) continue;
    MoveIntoCurrentGroup(c->pointA);
    MoveIntoCurrentGroup(c->pointB);
  }
  MoveIntoCurrentGroup(hoverPoint);
  EndStep();
}

void EditDeleteOutline(int column, int row) {
  Outline* const outline = NearestOutline(currentBoard, column, row);
  if (outline == nullptr) return;
  BeginStep(currentBoard);
  DeleteOutline(currentBoard, outline);
  EndStep();
}

bool EditTogglePad() {
  Board* const board = currentBoard;
  if (board == nullptr || hoverPoint == nullptr) return false;
  BeginStep(board);
  if (board->fab.pads != PadRule::Marked) {
    // From now on the marks say which points are pads: first the ones the
    // rule made pads, so that nothing else changes.
    for (Point* p = board->points; p != nullptr; p = p->next) {
      // Must precede the rule change below: IsPad still needs the old rule.
      SetPointPad(board, p, IsPad(*p, board->fab.pads));
    }
    FabSettings marked = board->fab;
    marked.pads = PadRule::Marked;
    SetFabSettings(board, marked);
  }
  // Reads the mark after the loop: a point the rule made a pad was just marked true, so it turns
  // false here.
  SetPointPad(board, hoverPoint, !hoverPoint->markedPad);
  EndStep();
  return true;
}

void EditFabSettings(const FabSettings& settings) {
  if (currentBoard == nullptr) return;
  BeginStep(currentBoard);
  SetFabSettings(currentBoard, settings);
  EndStep();
}

namespace {

// Records come and go: nothing found under the mouse before may still stand.
bool AfterReplay(bool replayed) {
  if (replayed) ForgetBoardState();
  return replayed;
}

}  // namespace

bool EditUndo() {
  // Closes the open step first, so a half-done drag is itself what gets undone.
  CancelPendingEdit();
  return AfterReplay(UndoStep(currentBoard));
}

bool EditRedo() {
  CancelPendingEdit();
  return AfterReplay(RedoStep(currentBoard));
}
