#pragma once
// The view gestures of the pointer: the wheel zooms at the pointer, the
// middle button drags the view. Neither touches the edit in progress.

// Runs once per main-loop pass, after the queued mouse input was taken and
// before the mouse position is shown.
void ApplyPointerGestures();
