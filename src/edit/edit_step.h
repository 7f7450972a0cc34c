#pragma once
// The edit in progress: every transition of EditState, and the action of
// the current state once per main-loop pass. Nothing here draws; the caller
// draws what the step asks for.

// What the screen must show after a step.
enum class EditFeedback {
  None,
  RubberBand,   // a connection is being drawn: the band from anchorPoint to the mouse
  Dragged,      // anchorPoint moved with the mouse
  OutlineBand,  // an outline is being drawn: the band from its newest vertex to the mouse
};

// The action of the current EditState.
EditFeedback EditStep();
// Space: Idle -> Connecting -> Committing.
void EditSpaceKey();
// The left button is down: in Idle, marks the net under the mouse and starts
// dragging the point under it.
void EditLeftButton();
// The menu's quit entry: the loop ends at the end of this pass.
void EditQuit();
// Ends a pending connection, drag or outline (a board change, for one); an
// outline ends as Enter ends it.
void CancelPendingEdit();
// Ends a pending edit and forgets what lay under the mouse: after a change of
// the current board, or records freed and made again by an undo.
void ForgetBoardState();
// The start-up state: nothing under the mouse, nothing in progress. Also
// makes a change of the current board forget what pointed into the old one.
void ResetEditState();
