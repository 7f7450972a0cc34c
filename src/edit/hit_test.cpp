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
bool BoxWithinReach(Float48 ax, Float48 ay, Float48 bx, Float48 by, Float48 wx, Float48 wy,
                    Float48 best) {
  const Float48 slack =
      best + 2.0 + (std::fabs(ax) + std::fabs(bx) + std::fabs(ay) + std::fabs(by)) * 1e-12;
  return wx > std::min(ax, bx) - slack && wx < std::max(ax, bx) + slack &&
         wy > std::min(ay, by) - slack && wy < std::max(ay, by) + slack;
}

// The pick rule of a segment A-B: when its foot point lies nearer the mouse
// than `best` (rounded), best := that distance and true. Ends on each other
// are never picked.
template <typename End>
bool SegmentNearer(const End& a, const End& b, Float48 wx, Float48 wy, Float48& best) {
  if (b.x - a.x == 0.0 && b.y - a.y == 0.0) return false;
  if (!BoxWithinReach(a.x, a.y, b.x, b.y, wx, wy, best)) return false;
  Float48 fx = 0.0;
  Float48 fy = 0.0;
  if (!FootPoint(a.x, a.y, b.x, b.y, wx, wy, fx, fy)) return false;
  const Float48 d = RoundedDistance(fx, fy, wx, wy);
  if (!(d < best)) return false;
  best = d;
  return true;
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
    if (SegmentNearer(*c->pointA, *c->pointB, wx, wy, best)) result = c;
  }
  return result;
}

Outline* NearestOutline(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const Float48 wx = ScreenToWorldX(column);
  const Float48 wy = ScreenToWorldY(row);
  Float48 best = connectionPickRadius / ViewScale();
  Outline* result = nullptr;
  for (Outline* o = board->outlines; o != nullptr; o = o->next) {
    const OutlineVertex* v = o->vertices;
    for (; v != nullptr && v->next != nullptr; v = v->next) {
      if (SegmentNearer(*v, *v->next, wx, wy, best)) result = o;
    }
    // The closing edge, from the last vertex back to the first.
    if (v != nullptr && SegmentNearer(*v, *o->vertices, wx, wy, best)) result = o;
  }
  return result;
}
