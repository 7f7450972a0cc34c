#include "export/pixel_coverage.h"

namespace {

// The share of a pixel that the half plane {q : n.(q - centre) <= s} covers:
// exact for a straight edge.
double HalfPlaneCoverage(double s, Vec n) {
  const double a = std::min(std::fabs(n.x), std::fabs(n.y));
  const double b = std::max(std::fabs(n.x), std::fabs(n.y));
  const double t = s + (a + b) / 2;  // from the pixel corner farthest out
  if (t <= 0) return 0;
  if (t >= a + b) return 1;
  if (t < a) return t * t / (2 * a * b);
  if (t <= b) return (t - a / 2) / b;
  const double rest = a + b - t;
  return 1 - rest * rest / (2 * a * b);
}

// Where a row crosses the segment p-q.
void CrossSegment(Span& span, Vec p, Vec q, double y) {
  if ((p.y - y) * (q.y - y) > 0) return;
  if (p.y == q.y) {
    span.Add(p.x, q.x);
    return;
  }
  const double x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
  span.Add(x, x);
}

void CrossDisc(Span& span, Vec centre, double radius, double y) {
  const double dy = y - centre.y;
  if (radius <= 0 || std::fabs(dy) > radius) return;
  const double half = std::sqrt(radius * radius - dy * dy);
  span.Add(centre.x - half, centre.x + half);
}

// The rectangle a-b of half width h, its ends stretched by `ends`.
void CrossRectangle(Span& span, Vec a, Vec b, double h, double ends, double y) {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  if (length == 0 || h <= 0 || length + 2 * ends <= 0) return;
  const Vec u = d * (1 / length);
  const Vec n{-u.y * h, u.x * h};
  const Vec p = a - u * ends;
  const Vec q = b + u * ends;
  const Vec corners[4] = {p + n, q + n, q - n, p - n};
  for (int i = 0; i < 4; ++i) CrossSegment(span, corners[i], corners[(i + 1) % 4], y);
}

// From the nearest point of the segment a-b to p.
Vec OffsetFromSegment(Vec a, Vec b, Vec p) {
  const Vec d = b - a;
  const double lengthSquared = Dot(d, d);
  const double t = lengthSquared == 0 ? 0 : std::clamp(Dot(p - a, d) / lengthSquared, 0.0, 1.0);
  return p - (a + d * t);
}

// A disc smaller than a pixel has no straight edge there: it is sampled.
double SampledDiscCoverage(Vec centre, double h, Vec p) {
  constexpr int kSamples = 4;
  int inside = 0;
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      const Vec off = Vec{p.x + (i + 0.5) / kSamples - 0.5, p.y + (j + 0.5) / kSamples - 0.5} - centre;
      inside += Dot(off, off) <= h * h;
    }
  }
  return static_cast<double>(inside) / (kSamples * kSamples);
}

}  // namespace

double BandCoverage(double offset, double h, Vec n) {
  return HalfPlaneCoverage(h - offset, n) - HalfPlaneCoverage(-h - offset, n);
}

// Taken across the edge nearest to the pixel.
double Capsule::Coverage(Vec centre) const {
  if (h < 1 && a.x == b.x && a.y == b.y) return SampledDiscCoverage(a, h, centre);
  const Vec off = OffsetFromSegment(a, b, centre);
  const double distance = std::sqrt(Dot(off, off));
  if (distance == 0) return BandCoverage(0, h, Vec{0, 1});
  return BandCoverage(distance, h, off * (1 / distance));
}

Span Capsule::RowSpan(double y, double reach) const {
  Span span;
  CrossDisc(span, a, h + reach, y);
  if (a.x == b.x && a.y == b.y) return span;
  CrossDisc(span, b, h + reach, y);
  CrossRectangle(span, a, b, h + reach, 0, y);
  return span;
}

// Along and across the dash separately: exact for a dash along an axis,
// corners included.
double Dash::Coverage(Vec centre) const {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  const Vec u = d * (1 / length);
  const Vec n{-u.y, u.x};
  const double along = Dot(centre - a, u) - length / 2;
  const double across = Dot(centre - a, n);
  return BandCoverage(along, length / 2, u) * BandCoverage(across, h, n);
}

Span Dash::RowSpan(double y, double reach) const {
  Span span;
  CrossRectangle(span, a, b, h + reach, reach, y);
  return span;
}
