#pragma once
// View commands of the main loop.

enum class PanDirection { Left, Right, Up, Down };

// The start-up values of every view parameter.
void ResetView();
void ZoomIn();
void ZoomOut();
// Moves the origin by about two pixels (the caller redraws, also when it
// did not move).
void Pan(PanDirection direction);
// Right button: the world point under the mouse becomes the view centre and
// the mouse moves there. True when the origin changed (the caller redraws).
bool Recentre();
// Key G: 128, 64, ... 4, then 128 again.
void CycleGridSize();
