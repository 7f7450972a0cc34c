#pragma once
// How much of a pixel a shape covers: the smoothed edges of the exported
// picture, and which pixels the copper view takes. Positions are in pixels; pixel (column, row) is
// the unit square from (column, row) to (column + 1, row + 1). The shapes are prepared once and
// then asked row by row.

#include <algorithm>
#include <cmath>

struct Vec {
  double x;
  double y;
};

inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// Half a pixel's diagonal: a pixel whose centre lies this far inside a
// shape's edge is covered whole, this far outside not at all.
inline constexpr double kPixelReach = 0.7072;

// A stretch of a row, empty while from > to.
struct Span {
  double from = 1e300;
  double to = -1e300;
  bool Empty() const { return from > to; }
  void Add(double a, double b) {
    from = std::min(from, std::min(a, b));
    to = std::max(to, std::max(a, b));
  }
};

// A convex quadrilateral, asked where rows cross it.
struct Quad {
  Vec corner[4];
  double slope[4];  // x per y along each edge, from corner i to i + 1
  bool present = false;
  void Cross(Span& span, double y) const;
};

// What a row meets of a shape: `outer` where it comes within kPixelReach of
// the shape, `inner` where it lies kPixelReach inside it.
enum class Reach { Outer, Inner };

// A stroke of half width h with round ends, a to b (a disc when they
// coincide).
struct Capsule {
  Vec a, b;
  double h;
  Vec d;                 // b - a
  double lengthSquared;  // of d
  double outerSquared;   // (h + kPixelReach)^2
  double innerSquared;   // (h - kPixelReach)^2, or -1 when nothing is that far inside
  double inverseLength;  // 1 / |d|, 0 for a disc
  double nearSide;    // min(|d.x|, |d.y|) / |d|: the body's edges as HalfPlaneCoverage takes them
  double farSide;     // max(|d.x|, |d.y|) / |d|
  Vec u;              // d / |d|
  double length;      // |d|
  double xPerY;       // u.x / u.y along the body, 0 when it is level
  double outerHalf;   // half the width of a row's crossing of the body, outer and
  double innerHalf;   // inner, 0 when it is level
  Quad outer, inner;  // the body between the ends
  double Coverage(Vec centre) const;
  Span RowSpan(double y, Reach reach) const;
  bool BodySpan(double y, Reach reach, Span& span) const;
};
Capsule MakeCapsule(Vec a, Vec b, double h);

// A stroke of half width h with square ends at a and b, which differ (a
// dash of an outline).
struct Dash {
  Vec a;
  double h;
  Vec u, n;  // along and across, unit vectors
  double length;
  Quad outer, inner;
  double Coverage(Vec centre) const;
  Span RowSpan(double y, Reach reach) const;
};
Dash MakeDash(Vec a, Vec b, double h);

// Whether discs of radius r at both ends of a stroke of half width h from a
// to b cover every pixel that the stroke touches whole: drawn over it, they
// hide it. On a board of pads close together most tracks are so.
inline bool HiddenByEndDiscs(Vec a, Vec b, double h, double r) {
  const Vec d = b - a;
  const double reach = h + kPixelReach;   // of the pixels the stroke touches
  const double inside = r - kPixelReach;  // where a disc covers pixels whole
  return inside > reach && Dot(d, d) / 4 + reach * reach <= inside * inside;
}
