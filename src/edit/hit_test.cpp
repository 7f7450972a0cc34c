#include "edit/hit_test.h"

#include <algorithm>
#include <cmath>

#include "edit/foot_point.h"
#include "edit/state.h"
#include "view/transform.h"

namespace {

// Distance in whole world units, halves away from zero. Far elements give
// inf (the squares overflow) and non-finite coordinates NaN; both fail every
// "less than" test, so they are never picked.
Float48 RoundedDistance(Float48 x, Float48 y, Float48 wx, Float48 wy) {
  const Float48 dx = x - wx;
  const Float48 dy = y - wy;
  return RoundHalfAway(std::sqrt(dy * dy + dx * dx));
}

// Whether a position offset by (dx, dy) from the mouse can still round to a
// distance below `best`. The distance is at least the larger offset, so an
// offset of best + 1 or more can never pass; this spares the square root for
// almost every element of a big board. NaN fails here as in the full test.
bool WithinReach(Float48 dx, Float48 dy, Float48 best) {
  const Float48 reach = best + 1.0;
  return std::fabs(dx) < reach && std::fabs(dy) < reach;
}

// Whether the mouse can lie within `best` of the foot point of A-B. The foot
// point lies in the box of A and B widened by half a unit (its offsets are
// rounded), plus a little for the rounding of the additions themselves.
bool BoxWithinReach(const Point& a, const Point& b, Float48 wx, Float48 wy, Float48 best) {
  const Float48 slack =
      best + 2.0 + (std::fabs(a.x) + std::fabs(b.x) + std::fabs(a.y) + std::fabs(b.y)) * 1e-12;
  return wx > std::min(a.x, b.x) - slack && wx < std::max(a.x, b.x) + slack &&
         wy > std::min(a.y, b.y) - slack && wy < std::max(a.y, b.y) + slack;
}

}  // namespace

Point* NearestPoint(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const Float48 wx = ScreenToWorldX(column);
  const Float48 wy = ScreenToWorldY(row);
  Float48 best = pointPickRadius / ViewScale();
  Point* result = nullptr;
  // Strict comparison from the head: ties go to the newest point.
  for (Point* p = board->points; p != nullptr; p = p->next) {
    if (!WithinReach(p->x - wx, p->y - wy, best)) continue;
    const Float48 d = RoundedDistance(p->x, p->y, wx, wy);
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

Connection* NearestConnection(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const Float48 wx = ScreenToWorldX(column);
  const Float48 wy = ScreenToWorldY(row);
  Float48 best = connectionPickRadius / ViewScale();
  Connection* result = nullptr;
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    const Point& a = *c->pointA;
    const Point& b = *c->pointB;
    // Ends on each other (also a connection from a point to itself): never picked.
    if (b.x - a.x == 0.0 && b.y - a.y == 0.0) continue;
    if (!BoxWithinReach(a, b, wx, wy, best)) continue;
    Float48 fx = 0.0;
    Float48 fy = 0.0;
    if (!FootPoint(a, b, wx, wy, fx, fy)) continue;
    const Float48 d = RoundedDistance(fx, fy, wx, wy);
    if (d < best) {
      best = d;
      result = c;
    }
  }
  return result;
}
