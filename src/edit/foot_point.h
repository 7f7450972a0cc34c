#pragma once
// The point of a connection nearest to a world position, as hit testing
// measures it and as Insert places the new point.

#include "model/records.h"

// F := A + the rounded offsets dx*t, dy*t, with t the clamped position of the
// perpendicular's foot along A->B (F := A for a connection of zero length).
// False when F cannot be computed as finite numbers (non-finite coordinates);
// fx and fy are then left as they were.
bool FootPoint(Float48 ax, Float48 ay, Float48 bx, Float48 by, Float48 wx, Float48 wy, Float48& fx,
               Float48& fy);
inline bool FootPoint(const Point& a, const Point& b, Float48 wx, Float48 wy, Float48& fx,
                      Float48& fy) {
  return FootPoint(a.x, a.y, b.x, b.y, wx, wy, fx, fy);
}
