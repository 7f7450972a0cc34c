#pragma once
// View commands of the main loop.

#include "model/types.h"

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
// Moves the origin so that the world point (x, y) lies under the pixel
// (column, row): exactly, so it maps back to that pixel.
void PlaceWorldPointAt(Float48 x, Float48 y, int column, int row);
// One wheel notch at the pixel (column, row): a zoom step in (notch > 0) or
// out, keeping the world point under that pixel where it is.
void ZoomAtPixel(int notch, int column, int row);
// The middle-button drag: the world point under the pixel at the start
// follows the pixel given to DragViewTo; true when the origin changed.
void StartViewDrag(int column, int row);
bool DragViewTo(int column, int row);
void EndViewDrag();
// Key G: 128, 64, ... 4, then 128 again.
void CycleGridSize();
