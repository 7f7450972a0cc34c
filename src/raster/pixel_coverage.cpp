#include "raster/pixel_coverage.h"

namespace {

// The share of a pixel that the half plane {q : n.(q - centre) <= s} covers,
// n a unit vector with a = min(|n.x|, |n.y|) and b = max(|n.x|, |n.y|):
// exact for a straight edge.
double HalfPlaneCoverage(double s, double a, double b) {
  const double t = s + (a + b) / 2;  // from the pixel corner farthest out
  if (t <= 0) return 0;
  if (t >= a + b) return 1;
  if (t < a) return t * t / (2 * a * b);
  if (t <= b) return (t - a / 2) / b;
  const double rest = a + b - t;
  return 1 - rest * rest / (2 * a * b);
}

// The share of a pixel that a band of half width h covers whose middle lies
// `offset` from the pixel's centre across edges of the sides a and b.
double BandCoverage(double offset, double h, double a, double b) {
  return HalfPlaneCoverage(h - offset, a, b) - HalfPlaneCoverage(-h - offset, a, b);
}

// The same in the direction n.
double BandCoverage(double offset, double h, Vec n) {
  const double a = std::min(std::fabs(n.x), std::fabs(n.y));
  const double b = std::max(std::fabs(n.x), std::fabs(n.y));
  return BandCoverage(offset, h, a, b);
}

// The rectangle from a to b of half width h, its ends moved out by `ends`
// (in by a negative one); none when nothing is left of it.
Quad MakeRectangle(Vec a, Vec u, double length, double h, double ends) {
  Quad quad;
  if (h <= 0 || length + 2 * ends <= 0) return quad;
  const Vec n{-u.y * h, u.x * h};
  const Vec p = a - u * ends;
  const Vec q = a + u * (length + ends);
  const Vec corners[4] = {p + n, q + n, q - n, p - n};
  for (int i = 0; i < 4; ++i) {
    const Vec from = corners[i], to = corners[(i + 1) % 4];
    quad.corner[i] = from;
    quad.slope[i] = to.y == from.y ? 0 : (to.x - from.x) / (to.y - from.y);
  }
  quad.present = true;
  return quad;
}

void CrossDisc(Span& span, Vec centre, double radiusSquared, double y) {
  const double dy = y - centre.y;
  if (dy * dy > radiusSquared) return;
  const double half = std::sqrt(radiusSquared - dy * dy);
  span.Add(centre.x - half, centre.x + half);
}

}  // namespace

void Quad::Cross(Span& span, double y) const {
  if (!present) return;
  for (int i = 0; i < 4; ++i) {
    const Vec p = corner[i], q = corner[(i + 1) % 4];
    if ((p.y - y) * (q.y - y) > 0) continue;
    if (p.y == q.y) {
      span.Add(p.x, q.x);
    } else {
      const double x = p.x + slope[i] * (y - p.y);
      span.Add(x, x);
    }
  }
}

Capsule MakeCapsule(Vec a, Vec b, double h) {
  Capsule c{a, b, h, b - a, 0, 0, -1, 0, 0, 0, {}, 0, 0, 0, 0, {}, {}};
  c.lengthSquared = Dot(c.d, c.d);
  c.outerSquared = (h + kPixelReach) * (h + kPixelReach);
  if (h > kPixelReach) c.innerSquared = (h - kPixelReach) * (h - kPixelReach);
  if (c.lengthSquared > 0) {
    const double length = std::sqrt(c.lengthSquared);
    const Vec u = c.d * (1 / length);
    c.inverseLength = 1 / length;
    c.u = u;
    c.length = length;
    if (u.y != 0) {
      c.xPerY = u.x / u.y;
      c.outerHalf = (h + kPixelReach) / std::fabs(u.y);
      c.innerHalf = h > kPixelReach ? (h - kPixelReach) / std::fabs(u.y) : 0;
    }
    c.nearSide = std::min(std::fabs(u.x), std::fabs(u.y));
    c.farSide = std::max(std::fabs(u.x), std::fabs(u.y));
    c.outer = MakeRectangle(a, u, length, h + kPixelReach, 0);
    c.inner = MakeRectangle(a, u, length, h - kPixelReach, 0);
  }
  return c;
}

// Taken across the edge nearest to the pixel; a disc smaller than a pixel,
// which has no straight edge there, is sampled.
double Capsule::Coverage(Vec centre) const {
  if (h < 1 && lengthSquared == 0) {
    constexpr int kSamples = 4;
    int inside = 0;
    for (int i = 0; i < kSamples; ++i) {
      for (int j = 0; j < kSamples; ++j) {
        const Vec off =
            Vec{centre.x + (i + 0.5) / kSamples - 0.5, centre.y + (j + 0.5) / kSamples - 0.5} - a;
        inside += Dot(off, off) <= h * h;
      }
    }
    return static_cast<double>(inside) / (kSamples * kSamples);
  }
  const double along = Dot(centre - a, d);
  // Beside the body the nearest edge is straight, the same for every pixel.
  if (along > 0 && along < lengthSquared) {
    const Vec off = centre - a;
    const double across = std::fabs(off.x * d.y - off.y * d.x) * inverseLength;
    return BandCoverage(across, h, nearSide, farSide);
  }
  const double t = lengthSquared == 0 ? 0 : std::clamp(along / lengthSquared, 0.0, 1.0);
  const Vec off = centre - (a + d * t);
  const double distance = std::sqrt(Dot(off, off));
  if (distance == 0) return BandCoverage(0, h, Vec{0, 1});
  return BandCoverage(distance, h, off * (1 / distance));
}

// Where the row crosses the band around the line through a and b, if both
// ends of that stretch lie between the perpendiculars at a and b: then the
// end discs, which lie within the band, add nothing, and that stretch is the
// row's span. Most rows of a long track are so.
bool Capsule::BodySpan(double y, Reach reach, Span& span) const {
  const double half = reach == Reach::Outer ? outerHalf : innerHalf;
  if (half <= 0) return false;
  const double dy = y - a.y;
  const double centre = a.x + dy * xPerY;
  const double alongLeft = u.x * (centre - half - a.x) + u.y * dy;
  const double alongRight = u.x * (centre + half - a.x) + u.y * dy;
  if (std::min(alongLeft, alongRight) < 0 || std::max(alongLeft, alongRight) > length) return false;
  span.Add(centre - half, centre + half);
  return true;
}

Span Capsule::RowSpan(double y, Reach reach) const {
  Span span;
  const double radiusSquared = reach == Reach::Outer ? outerSquared : innerSquared;
  if (radiusSquared < 0 || BodySpan(y, reach, span)) return span;
  CrossDisc(span, a, radiusSquared, y);
  if (lengthSquared == 0) return span;
  CrossDisc(span, b, radiusSquared, y);
  (reach == Reach::Outer ? outer : inner).Cross(span, y);
  return span;
}

Dash MakeDash(Vec a, Vec b, double h) {
  Dash dash{a, h, {}, {}, 0, {}, {}};
  const Vec d = b - a;
  dash.length = std::sqrt(Dot(d, d));
  dash.u = d * (1 / dash.length);
  dash.n = Vec{-dash.u.y, dash.u.x};
  dash.outer = MakeRectangle(a, dash.u, dash.length, h + kPixelReach, kPixelReach);
  dash.inner = MakeRectangle(a, dash.u, dash.length, h - kPixelReach, -kPixelReach);
  return dash;
}

// Along and across the dash separately: exact for a dash along an axis,
// corners included.
double Dash::Coverage(Vec centre) const {
  const double along = Dot(centre - a, u) - length / 2;
  const double across = Dot(centre - a, n);
  return BandCoverage(along, length / 2, u) * BandCoverage(across, h, n);
}

Span Dash::RowSpan(double y, Reach reach) const {
  Span span;
  (reach == Reach::Outer ? outer : inner).Cross(span, y);
  return span;
}
