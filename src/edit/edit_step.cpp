#include "edit/edit_step.h"

#include "edit/net_marking.h"
#include "edit/point_limit.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/current_board.h"
#include "model/state.h"
#include "platform/mouse.h"
#include "view/transform.h"

namespace {

// The first end is settled once: the point under the mouse, or a new one.
EditFeedback StepConnecting() {
  if (anchorPoint == nullptr) {
    if (hoverPoint != nullptr) {
      anchorPoint = hoverPoint;
    } else {
      NewEditorPoint(anchorPoint, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
      // A full board cannot start a connection; waiting would only retry
      // (and repeat the message) every pass.
      if (anchorPoint == nullptr && currentBoard != nullptr) {
        EditState = EditMode::Idle;
        return EditFeedback::None;
      }
    }
  }
  return EditFeedback::RubberBand;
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

EditFeedback StepDragging() {
  EditFeedback feedback = EditFeedback::None;
  if (anchorPoint != nullptr) {
    anchorPoint->x = SnapToGrid(MouseWorldX());
    anchorPoint->y = SnapToGrid(MouseWorldY());
    feedback = EditFeedback::Dragged;
  } else {
    EditState = EditMode::Idle;
  }
  if (!LeftButton()) EditState = EditMode::Idle;
  return feedback;
}

// A board change: the hover and the pending edit must not go on pointing
// into the board that was current.
void ForgetBoardState() {
  CancelPendingEdit();
  hoverPoint = nullptr;
  prevHoverPoint = nullptr;
  hoverConnection = nullptr;
}

}  // namespace

EditFeedback EditStep() {
  switch (EditState) {
    case EditMode::Idle:
      anchorPoint = nullptr;
      break;
    case EditMode::Connecting:
      return StepConnecting();
    case EditMode::Committing:
      StepCommitting();
      break;
    case EditMode::Dragging:
      return StepDragging();
    case EditMode::Quit:
      break;
  }
  return EditFeedback::None;
}

void EditSpaceKey() {
  if (EditState == EditMode::Connecting) {
    EditState = EditMode::Committing;
  } else if (EditState == EditMode::Idle) {
    EditState = EditMode::Connecting;
  }
}

void EditLeftButton() {
  if (EditState != EditMode::Idle) return;
  MarkNet(currentBoard, hoverConnection);
  anchorPoint = hoverPoint;
  EditState = EditMode::Dragging;
}

void EditQuit() { EditState = EditMode::Quit; }

void CancelPendingEdit() {
  if (EditState == EditMode::Quit) return;
  EditState = EditMode::Idle;
  anchorPoint = nullptr;
}

void ResetEditState() {
  hoverPoint = nullptr;
  prevHoverPoint = nullptr;
  hoverConnection = nullptr;
  anchorPoint = nullptr;
  EditState = EditMode::Idle;
  editNotice = nullptr;
  SetBoardChangeHook(ForgetBoardState);
}
