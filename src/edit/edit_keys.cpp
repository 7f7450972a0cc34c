#include "edit/edit_keys.h"

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "edit/state.h"
#include "model/history.h"
#include "model/state.h"

void EditDelete() {
  BeginStep(currentBoard);
  DeleteConnection(hoverConnection, currentBoard);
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

namespace {

// Records come and go: nothing found under the mouse before may still stand.
bool AfterReplay(bool replayed) {
  if (replayed) ForgetBoardState();
  return replayed;
}

}  // namespace

bool EditUndo() {
  CancelPendingEdit();
  return AfterReplay(UndoStep(currentBoard));
}

bool EditRedo() {
  CancelPendingEdit();
  return AfterReplay(RedoStep(currentBoard));
}
