#include "edit/edit_step.h"

#include <cstdint>

#include "edit/net_marking.h"
#include "edit/outline_drawing.h"
#include "edit/point_limit.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/current_board.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/mouse.h"
#include "platform/state.h"
#include "view/transform.h"

namespace {

// The first end is settled once: the point under the mouse, or a new one.
EditFeedback StepConnecting() {
  if (anchorPoint == nullptr) {
    if (hoverPoint != nullptr) {
      anchorPoint = hoverPoint;
    } else {
      // The point Space makes belongs to the step of its connection.
      ContinueStep(currentBoard);
      NewEditorPoint(anchorPoint, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
      // A full board cannot start a connection; waiting would only retry
      // (and repeat the message) every pass.
      if (anchorPoint == nullptr && currentBoard != nullptr) {
        EditState = EditMode::Idle;
        EndStep();
        return EditFeedback::None;
      }
    }
  }
  return EditFeedback::RubberBand;
}

void StepCommitting() {
  if (anchorPoint != nullptr) {
    ContinueStep(currentBoard);
    if (hoverPoint == nullptr) {
      NewEditorPoint(hoverPoint, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
    }
    // Makes nothing when no second end could be made.
    NewConnection(hoverConnection, currentBoard, anchorPoint, hoverPoint);
  }
  anchorPoint = nullptr;
  EditState = EditMode::Idle;
  EndStep();
}

EditFeedback StepDragging() {
  EditFeedback feedback = EditFeedback::None;
  if (anchorPoint != nullptr) {
    ContinueStep(currentBoard);
    const Float48 x = SnapToGrid(MouseWorldX());
    const Float48 y = SnapToGrid(MouseWorldY());
    // A point that stays where it is is not moved: a move gives the board a
    // new revision, which would redraw and test again on every still pass.
    if (!SameBits(x, anchorPoint->x) || !SameBits(y, anchorPoint->y)) {
      MovePoint(currentBoard, anchorPoint, x, y);
    }
    feedback = EditFeedback::Dragged;
  } else {
    EditState = EditMode::Idle;
  }
  if (!LeftButton()) {
    EditState = EditMode::Idle;
    EndStep();  // the whole drag, from press to release, is one step
  }
  return feedback;
}

}  // namespace

// The hover and the pending edit must not go on pointing at records that
// are gone or belong to another board.
void ForgetBoardState() {
  CancelPendingEdit();
  hoverPoint = nullptr;
  prevHoverPoint = nullptr;
  hoverConnection = nullptr;
}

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
    case EditMode::Outlining:
      return EditFeedback::OutlineBand;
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
  if (anchorPoint != nullptr) {
    // The drag's step and its one change are made at the press (a move to
    // where the point stands, which the step drops if the point never
    // leaves), so that the passes of the drag allocate nothing.
    BeginStep(currentBoard);
    MovePoint(currentBoard, anchorPoint, anchorPoint->x, anchorPoint->y);
  }
}

void EditQuit() { EditState = EditMode::Quit; }

void CancelPendingEdit() {
  if (EditState == EditMode::Outlining) EditEndOutline();
  EndStep();  // what the gesture changed so far stays one step
  if (EditState == EditMode::Quit) return;
  EditState = EditMode::Idle;
  anchorPoint = nullptr;
}

void ResetEditState() {
  hoverPoint = nullptr;
  prevHoverPoint = nullptr;
  hoverConnection = nullptr;
  anchorPoint = nullptr;
  drawnOutline = nullptr;
  EditState = EditMode::Idle;
  notice.clear();
  SetBoardChangeHook(ForgetBoardState);
}
