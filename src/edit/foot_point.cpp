#include "edit/foot_point.h"

#include <algorithm>
#include <cmath>

#include "view/transform.h"

namespace {

// Position of the foot along A->B, before clamping; NaN when undefined.
Float48 FootParameter(Float48 ax, Float48 ay, Float48 dx, Float48 dy, Float48 wx, Float48 wy) {
  const Float48 lengthSquared = dx * dx + dy * dy;
  if (std::isfinite(lengthSquared) && lengthSquared > 0.0) {
    return ((wx - ax) * dx + (wy - ay) * dy) / lengthSquared;
  }
  // The square underflowed: both offsets are far below half a world unit, so
  // every t rounds them to 0 and F is A.
  if (lengthSquared == 0.0) return 0.0;
  // The square overflowed (ends far apart, e.g. from a file): the same
  // quotient with every term divided by the longer side stays finite.
  const Float48 scale = std::max(std::fabs(dx), std::fabs(dy));
  const Float48 ux = dx / scale;
  const Float48 uy = dy / scale;
  return ((wx - ax) / scale * ux + (wy - ay) / scale * uy) / (ux * ux + uy * uy);
}

}  // namespace

bool FootPoint(Float48 ax, Float48 ay, Float48 bx, Float48 by, Float48 wx, Float48 wy, Float48& fx,
               Float48& fy) {
  const Float48 dx = bx - ax;
  const Float48 dy = by - ay;
  Float48 t = 0.0;
  if (dx != 0.0 || dy != 0.0) {
    t = FootParameter(ax, ay, dx, dy, wx, wy);
    if (std::isnan(t)) return false;
    if (t > 1.0) t = 1.0;
    if (t < 0.0) t = 0.0;
  }
  const Float48 x = ax + RoundHalfAway(dx * t);
  const Float48 y = ay + RoundHalfAway(dy * t);
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  fx = x;
  fy = y;
  return true;
}
