#include "edit/commands.h"
#include "edit/point_limit.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/mouse.h"
#include "render/hover.h"
#include "shell/state.h"
#include "view/transform.h"

namespace {

// The first end is settled once: the point under the mouse, or a new one.
void StepConnecting() {
  if (anchorPoint == nullptr) {
    if (hoverPoint != nullptr) {
      anchorPoint = hoverPoint;
    } else {
      NewEditorPoint(anchorPoint, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
      // A full board cannot start a connection; waiting would only retry
      // (and repeat the message) every pass.
      if (anchorPoint == nullptr && currentBoard != nullptr) {
        EditState = EditMode::Idle;
        return;
      }
    }
  }
  DrawRubberBand();
}

void StepCommitting() {
  if (anchorPoint != nullptr) {
    if (hoverPoint == nullptr) {
      NewEditorPoint(hoverPoint, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
    }
    // Makes nothing when no second end could be made.
    NewConnection(hoverConnection, currentBoard, anchorPoint, hoverPoint);
  }
  anchorPoint = nullptr;
  EditState = EditMode::Idle;
}

void StepDragging() {
  if (anchorPoint != nullptr) {
    anchorPoint->x = SnapToGrid(MouseWorldX());
    anchorPoint->y = SnapToGrid(MouseWorldY());
    DrawDragFeedback();
  } else {
    EditState = EditMode::Idle;
  }
  if (!LeftButton()) EditState = EditMode::Idle;
}

}  // namespace

void EditStep() {
  switch (EditState) {
    case EditMode::Idle:
      anchorPoint = nullptr;
      break;
    case EditMode::Connecting:
      StepConnecting();
      break;
    case EditMode::Committing:
      StepCommitting();
      break;
    case EditMode::Dragging:
      StepDragging();
      break;
    case EditMode::Quit:
      break;
  }
}

void CancelPendingEdit() {
  if (EditState == EditMode::Quit) return;
  EditState = EditMode::Idle;
  anchorPoint = nullptr;
}
