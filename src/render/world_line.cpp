#include "render/world_line.h"

#include "platform/graphics.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

// The working endpoints of one DrawWorldLine, in pixels.
struct Segment {
  double x1, y1, x2, y2;
};

enum class End { First, Second };

// Moves one endpoint to where the segment's line crosses the edge's line
// (A-B taken as an infinite line), when that crossing lies on the segment.
void ClipEndpoint(Segment& s, double ax, double ay, double bx, double by, End end) {
  const double ex = bx - ax;
  const double ey = by - ay;
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  const double det = ey * dx - ex * dy;
  const double t = det == 0.0 ? 2.0 : ((s.y1 - ay) * ex - (s.x1 - ax) * ey) / det;
  if (t < 0.0 || t > 1.0) return;
  const double nx = RoundHalfAway(s.x1 + t * dx);
  const double ny = RoundHalfAway(s.y1 + t * dy);
  if (end == End::First) {
    s.x1 = nx;
    s.y1 = ny;
  } else {
    s.x2 = nx;
    s.y2 = ny;
  }
}

bool InsideX(double x) { return x >= kAreaLeft && x <= kAreaRight; }
bool InsideY(double y) { return y >= kAreaTop && y <= kAreaBottom; }

// Both ends beyond the same edge: the clip steps only ever move an endpoint
// along the segment, within its bounding box, so such a segment is always
// rejected. Testing it first spares the arithmetic for most of a big board.
bool WhollyOutside(const Segment& s) {
  return (s.x1 < kAreaLeft && s.x2 < kAreaLeft) || (s.x1 > kAreaRight && s.x2 > kAreaRight) ||
         (s.y1 < kAreaTop && s.y2 < kAreaTop) || (s.y1 > kAreaBottom && s.y2 > kAreaBottom);
}

// Clips a segment given in whole pixels to the drawing area.
bool ClipToArea(double x1, double y1, double x2, double y2, PixelSegment& ends) {
  Segment s{x1, y1, x2, y2};
  const bool inside = InsideX(s.x1) && InsideX(s.x2) && InsideY(s.y1) && InsideY(s.y2);
  if (!inside) {
    if (WhollyOutside(s)) return false;
    constexpr double L = kAreaLeft, T = kAreaTop, R = kAreaRight, B = kAreaBottom;
    if (s.y1 < T) ClipEndpoint(s, L, T, R, T, End::First);
    if (s.y2 < T) ClipEndpoint(s, L, T, R, T, End::Second);
    if (s.y1 > B) ClipEndpoint(s, L, B, R, B, End::First);
    if (s.y2 > B) ClipEndpoint(s, L, B, R, B, End::Second);
    if (s.x1 < L) ClipEndpoint(s, L, T, L, B, End::First);
    if (s.x2 < L) ClipEndpoint(s, L, T, L, B, End::Second);
    if (s.x1 > R) ClipEndpoint(s, R, T, R, B, End::First);
    if (s.x2 > R) ClipEndpoint(s, R, T, R, B, End::Second);
    // Written as "inside" tests so that NaN from absurd coordinates rejects.
    if (!(InsideX(s.x1) && InsideX(s.x2) && InsideY(s.y1) && InsideY(s.y2))) return false;
  }
  ends = {static_cast<int>(s.x1), static_cast<int>(s.y1), static_cast<int>(s.x2),
          static_cast<int>(s.y2)};
  return true;
}

}  // namespace

void DrawWorldLine(Float48 x1, Float48 y1, Float48 x2, Float48 y2) {
  DrawMappedLine(CurrentMapping(), x1, y1, x2, y2);
}

bool UnroundedToArea(double ux1, double uy1, double ux2, double uy2, PixelSegment& ends) {
  // Beyond the same edge, judged on the unrounded values (a pixel rounds
  // below 10 exactly when its value is below 9.5, above 630 exactly when it
  // is 630.5 or more): most segments of a big board outside the view are
  // rejected here.
  if ((ux1 < kAreaLeft - 0.5 && ux2 < kAreaLeft - 0.5) ||
      (ux1 >= kAreaRight + 0.5 && ux2 >= kAreaRight + 0.5) ||
      (uy1 < kAreaTop - 0.5 && uy2 < kAreaTop - 0.5) ||
      (uy1 >= kAreaBottom + 0.5 && uy2 >= kAreaBottom + 0.5)) {
    return false;
  }
  return ClipToArea(RoundHalfAway(ux1), RoundHalfAway(uy1), RoundHalfAway(ux2), RoundHalfAway(uy2),
                    ends);
}

void DrawUnroundedSegment(double ux1, double uy1, double ux2, double uy2) {
  PixelSegment s{};
  if (UnroundedToArea(ux1, uy1, ux2, uy2, s)) Line(s.x1, s.y1, s.x2, s.y2);
}
