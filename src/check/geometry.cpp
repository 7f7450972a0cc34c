#include "check/geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using Wide = __int128;
using UWide = unsigned __int128;

// Differences of coordinates within +-kMaxCoordinateNm are below 2^35, so
// their products and sums of two products stay below 2^72.
Wide Cross(NmXY o, NmXY a, NmXY b) {
  return static_cast<Wide>(a.x - o.x) * (b.y - o.y) - static_cast<Wide>(a.y - o.y) * (b.x - o.x);
}

Wide Dot(NmXY o, NmXY a, NmXY b) {
  return static_cast<Wide>(a.x - o.x) * (b.x - o.x) + static_cast<Wide>(a.y - o.y) * (b.y - o.y);
}

int Sign(Wide v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

UWide Magnitude(Wide v) { return static_cast<UWide>(v < 0 ? -v : v); }

// A product of two 128-bit numbers, as two halves.
struct U256 {
  UWide high;
  UWide low;
};

U256 Multiply(UWide a, UWide b) {
  constexpr UWide kLow = ~std::uint64_t{0};
  const UWide a0 = a & kLow, a1 = a >> 64, b0 = b & kLow, b1 = b >> 64;
  const UWide p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const UWide middle = (p00 >> 64) + (p01 & kLow) + (p10 & kLow);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & kLow)};
}

int Compare(const U256& x, const U256& y) {
  if (x.high != y.high) return x.high < y.high ? -1 : 1;
  if (x.low != y.low) return x.low < y.low ? -1 : 1;
  return 0;
}

int CompareSquares(UWide squaredHalfPm, UWide lengthSquared) {
  return squaredHalfPm < lengthSquared ? -1 : squaredHalfPm > lengthSquared ? 1 : 0;
}

constexpr UWide kHalfPmPerNmSquared = static_cast<UWide>(kHalfPmPerNm) * kHalfPmPerNm;

// Point to point: (2000 d)^2 against length^2, d^2 below 2^71.
int ComparePoints(NmXY p, NmXY q, std::int64_t length) {
  const UWide squared = static_cast<UWide>(Dot(p, q, q));
  const UWide lengthSquared = static_cast<UWide>(length) * static_cast<UWide>(length);
  return CompareSquares(squared * kHalfPmPerNmSquared, lengthSquared);
}

// Point to segment: beyond either end the distance is to that end; between
// them it is |cross| / |ab|, compared as (2000 |cross|)^2 against
// length^2 |ab|^2 in 256 bits.
int ComparePointToSegment(NmXY p, const CentreLine& s, std::int64_t length) {
  if (s.a == s.b) return ComparePoints(p, s.a, length);
  const Wide along = Dot(s.a, p, s.b);
  const Wide squaredLength = Dot(s.a, s.b, s.b);
  if (along <= 0) return ComparePoints(p, s.a, length);
  if (along >= squaredLength) return ComparePoints(p, s.b, length);
  const UWide scaled = Magnitude(Cross(s.a, s.b, p)) * static_cast<UWide>(kHalfPmPerNm);
  const UWide lengthSquared = static_cast<UWide>(length) * static_cast<UWide>(length);
  return Compare(Multiply(scaled, scaled),
                 Multiply(lengthSquared, static_cast<UWide>(squaredLength)));
}

bool Within(std::int64_t v, std::int64_t end1, std::int64_t end2) {
  return end1 <= end2 ? (v >= end1 && v <= end2) : (v >= end2 && v <= end1);
}

// q lies on the segment from p to r, given that the three are collinear.
bool OnSegment(NmXY p, NmXY q, NmXY r) { return Within(q.x, p.x, r.x) && Within(q.y, p.y, r.y); }

double Squared(double x, double y) { return x * x + y * y; }

WorldXY Foot(WorldXY p, const WorldLine& t) {
  const double dx = t.b.x - t.a.x;
  const double dy = t.b.y - t.a.y;
  const double squaredLength = Squared(dx, dy);
  if (!(squaredLength > 0)) return t.a;
  double u = ((p.x - t.a.x) * dx + (p.y - t.a.y) * dy) / squaredLength;
  u = u < 0 ? 0 : u > 1 ? 1 : u;
  return {t.a.x + u * dx, t.a.y + u * dy};
}

bool IsPoint(const WorldLine& s) { return s.a.x == s.b.x && s.a.y == s.b.y; }

}  // namespace

NmBox GrownBox(const CentreLine& c, std::int64_t reach) {
  return {{std::min(c.a.x, c.b.x) - reach, std::min(c.a.y, c.b.y) - reach},
          {std::max(c.a.x, c.b.x) + reach, std::max(c.a.y, c.b.y) + reach}};
}

bool SegmentsMeet(const CentreLine& s, const CentreLine& t) {
  const int o1 = Sign(Cross(s.a, s.b, t.a));
  const int o2 = Sign(Cross(s.a, s.b, t.b));
  const int o3 = Sign(Cross(t.a, t.b, s.a));
  const int o4 = Sign(Cross(t.a, t.b, s.b));
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && OnSegment(s.a, t.a, s.b)) || (o2 == 0 && OnSegment(s.a, t.b, s.b)) ||
         (o3 == 0 && OnSegment(t.a, s.a, t.b)) || (o4 == 0 && OnSegment(t.a, s.b, t.b));
}

bool Parallel(const CentreLine& s, const CentreLine& t) {
  const NmXY ds{s.b.x - s.a.x, s.b.y - s.a.y};
  const NmXY dt{t.b.x - t.a.x, t.b.y - t.a.y};
  return Cross({0, 0}, ds, dt) == 0;
}

int CompareDistance(const CentreLine& s, const CentreLine& t, std::int64_t length) {
  if (SegmentsMeet(s, t)) return length > 0 ? -1 : 0;
  int sign = ComparePointToSegment(s.a, t, length);
  for (const int other :
       {ComparePointToSegment(s.b, t, length), ComparePointToSegment(t.a, s, length),
        ComparePointToSegment(t.b, s, length)}) {
    if (other < sign) sign = other;
  }
  return sign;
}

double DistanceNm(const CentreLine& s, const CentreLine& t) {
  if (SegmentsMeet(s, t)) return 0.0;
  auto world = [](const CentreLine& line) {
    return WorldLine{{static_cast<double>(line.a.x), static_cast<double>(line.a.y)},
                     {static_cast<double>(line.b.x), static_cast<double>(line.b.y)}};
  };
  WorldXY onS{};
  WorldXY onT{};
  ClosestPoints(world(s), world(t), false, Parallel(s, t), onS, onT);
  return std::sqrt(Squared(onS.x - onT.x, onS.y - onT.y));
}

namespace {

// Where two lines that meet and are not parallel cross; false when the
// floating-point lines have no single crossing.
bool Crossing(const WorldLine& s, const WorldLine& t, WorldXY& at) {
  const double sx = s.b.x - s.a.x, sy = s.b.y - s.a.y;
  const double tx = t.b.x - t.a.x, ty = t.b.y - t.a.y;
  const double denominator = sx * ty - sy * tx;
  if (!(denominator != 0) || !std::isfinite(denominator)) return false;
  double u = ((t.a.x - s.a.x) * ty - (t.a.y - s.a.y) * tx) / denominator;
  u = u < 0 ? 0 : u > 1 ? 1 : u;
  at = {s.a.x + u * sx, s.a.y + u * sy};
  return true;
}

// Parallel segments side by side: the middle of the stretch where each point
// of one has its closest point on the other straight across; false when
// they do not overlap so (then an end is closest).
bool SideBySide(const WorldLine& s, const WorldLine& t, WorldXY& onS, WorldXY& onT) {
  const double sx = s.b.x - s.a.x, sy = s.b.y - s.a.y;
  const double squaredLength = Squared(sx, sy);
  if (!(squaredLength > 0)) return false;
  const double u1 = ((t.a.x - s.a.x) * sx + (t.a.y - s.a.y) * sy) / squaredLength;
  const double u2 = ((t.b.x - s.a.x) * sx + (t.b.y - s.a.y) * sy) / squaredLength;
  const double low = std::fmax(0.0, std::fmin(u1, u2));
  const double high = std::fmin(1.0, std::fmax(u1, u2));
  if (!(low < high)) return false;
  const double middle = (low + high) / 2;
  onS = {s.a.x + middle * sx, s.a.y + middle * sy};
  onT = Foot(onS, t);
  return true;
}

// The nearest of an end of either line to the other line.
void NearestEnds(const WorldLine& s, const WorldLine& t, WorldXY& onS, WorldXY& onT) {
  const WorldXY candidates[4][2] = {
      {s.a, Foot(s.a, t)}, {s.b, Foot(s.b, t)}, {Foot(t.a, s), t.a}, {Foot(t.b, s), t.b}};
  double best = 0;
  for (int i = 0; i < 4; ++i) {
    const double d =
        Squared(candidates[i][0].x - candidates[i][1].x, candidates[i][0].y - candidates[i][1].y);
    if (i == 0 || d < best) {
      best = d;
      onS = candidates[i][0];
      onT = candidates[i][1];
    }
  }
}

}  // namespace

void ClosestPoints(const WorldLine& s, const WorldLine& t, bool meet, bool parallel, WorldXY& onS,
                   WorldXY& onT) {
  if (meet && !parallel && Crossing(s, t, onS)) {
    onT = onS;
    return;
  }
  if (parallel && !IsPoint(s) && !IsPoint(t) && SideBySide(s, t, onS, onT)) return;
  NearestEnds(s, t, onS, onT);
}
