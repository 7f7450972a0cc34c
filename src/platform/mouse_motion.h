#pragma once
// Movement detection of the mouse, once per main-loop pass: mouseMoved is
// true when the mouse stands elsewhere than at the last pass that saw it
// move (platform/state.h).

void PollMouseMove();
