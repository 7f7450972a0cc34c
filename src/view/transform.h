#pragma once
// Conversions between screen pixels and world coordinates.

#include "model/types.h"

// Pixel coordinates are carried as whole-numbered doubles, so a point far
// outside the view at a high zoom neither overflows nor wraps onto the screen.
using WidePixel = double;

// Nearest integer, halves away from zero (the rounding used everywhere).
double RoundHalfAway(double value);

// Pixels per world unit.
Float48 ViewScale();
Float48 ScreenToWorldX(int column);
Float48 ScreenToWorldY(int row);
WidePixel WorldToScreen(Float48 value, Float48 origin, int centre);
Float48 SnapToGrid(Float48 value);
Float48 MouseWorldX();
Float48 MouseWorldY();
