#include "edit/outline_drawing.h"

#include "edit/state.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "view/transform.h"

namespace {

void AddVertexAtMouse() {
  OutlineVertex* v = nullptr;
  // New vertices go to the head of the list, as every record does: the
  // newest vertex is the one the band starts from and Backspace takes.
  NewOutlineVertex(v, drawnOutline, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
}

void BackToIdle() {
  drawnOutline = nullptr;
  EditState = EditMode::Idle;
}

}  // namespace

bool EditStartOutline() {
  if (EditState != EditMode::Idle || currentBoard == nullptr || currentGroup == nullptr) {
    return false;
  }
  BeginStep(currentBoard);
  NewOutline(drawnOutline, currentBoard, currentGroup);
  AddVertexAtMouse();
  EditState = EditMode::Outlining;
  return true;
}

void EditAddOutlineVertex() {
  if (drawnOutline == nullptr) return;
  AddVertexAtMouse();
}

void EditRemoveOutlineVertex() {
  if (drawnOutline == nullptr || drawnOutline->vertices == nullptr) return;
  DeleteOutlineVertex(drawnOutline->group->board, drawnOutline->vertices);
}

// Works on the step's own board: a change of the current board ends the
// outline after currentBoard has moved on. Once the board is freed (the
// teardown), its step is closed and the outline gone: nothing is left to end.
void EditEndOutline() {
  if (drawnOutline == nullptr) return;
  if (AnyStepOpen()) {
    const OutlineVertex* v = drawnOutline->vertices;
    if (v != nullptr && v->next != nullptr) {
      EndStep();
    } else {
      AbandonStep();
    }
  }
  BackToIdle();
}

void EditDropOutline() {
  if (drawnOutline == nullptr) return;
  AbandonStep();
  BackToIdle();
}
