#include "edit/hit_test.h"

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

}  // namespace

Point* NearestPoint(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const Float48 wx = ScreenToWorldX(column);
  const Float48 wy = ScreenToWorldY(row);
  Float48 best = pointPickRadius / ViewScale();
  Point* result = nullptr;
  // Strict comparison from the head: ties go to the newest point.
  for (Point* p = board->points; p != nullptr; p = p->next) {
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
