/*
 * Wraps each change to currentBoard between BeginStep and EndStep, so one key press is one undo
 * step. Targets come from hoverConnection, hoverPoint and netMark, or from a NearestOutline search
 * made on the spot. Undo and redo replay steps instead, then drop the hover pointers through
 * ForgetBoardState.
 */
#include "edit/edit_keys.h"

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"

void EditDelete() {
  BeginStep(currentBoard);
  DeleteConnection(hoverConnection, currentBoard);
  // Runs after the deletion, because only points whose refCount is already 0 are removed.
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
  // An end shared by two marked connections is met twice; the second visit finds it in
  // currentGroup and records no further change.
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

namespace {

// Records come and go: nothing found under the mouse before may still stand.
bool AfterReplay(bool replayed) {
  if (replayed) ForgetBoardState();
  return replayed;
}

}  // namespace

bool EditUndo() {
  // Ends the step of an unfinished gesture, so that the replay does not start inside an open step.
  CancelPendingEdit();
  return AfterReplay(UndoStep(currentBoard));
}

bool EditRedo() {
  CancelPendingEdit();
  return AfterReplay(RedoStep(currentBoard));
}
