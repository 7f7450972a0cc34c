#pragma once
// How much of a pixel a shape covers, for the smoothed edges of the PNG
// picture. Positions are in pixels; pixel (column, row) is the unit square
// from (column, row) to (column + 1, row + 1).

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

// The share of a pixel that a band of half width h covers whose middle lies
// `offset` from the pixel's centre in the direction n (a unit vector).
double BandCoverage(double offset, double h, Vec n);

// A stroke of half width h with round ends, a to b (a disc when they
// coincide).
struct Capsule {
  Vec a, b;
  double h;
  double Coverage(Vec centre) const;
  // Where the row at height y comes within `reach` of the shape (a negative
  // reach: lies that far inside it).
  Span RowSpan(double y, double reach) const;
};

// A stroke of half width h with square ends at a and b (a dash of an
// outline); a and b differ.
struct Dash {
  Vec a, b;
  double h;
  double Coverage(Vec centre) const;
  Span RowSpan(double y, double reach) const;
};
