#pragma once
// The exact geometry of the check. Copper is a centre line (a segment, or a
// point where its ends coincide) grown by half its width: tracks are bands
// with round ends, pads discs. Centre lines are in nanometres, as the export
// places them; widths and distances in half-picometres, so that half of any
// width in picometres is whole. Every decision (touching, closer than) is
// taken in integer arithmetic, without rounding; only the places and the
// gaps that the texts show are computed in floating point.

#include <cstdint>

#include "model/types.h"

struct NmXY {
  std::int64_t x;
  std::int64_t y;
  bool operator==(const NmXY&) const = default;
};

// A centre line: a segment from a to b, a point when a == b.
struct CentreLine {
  NmXY a;
  NmXY b;
};

// A box in nanometres, its corners included.
struct NmBox {
  NmXY low;
  NmXY high;
};

// The box around the centre line grown by `reach` nanometres on every side.
NmBox GrownBox(const CentreLine& c, std::int64_t reach);

// Half-picometres in a nanometre.
inline constexpr std::int64_t kHalfPmPerNm = 2000;

// The sign of (distance between the centre lines) - length: -1 closer, 0 at
// exactly that distance, 1 farther. `length` is in half-picometres, at least
// 0; coordinates within +-kMaxCoordinateNm.
int CompareDistance(const CentreLine& s, const CentreLine& t, std::int64_t length);

// The distance between the centre lines in nanometres, for the texts.
double DistanceNm(const CentreLine& s, const CentreLine& t);

// Whether the two segments meet (cross or touch), exactly.
bool SegmentsMeet(const CentreLine& s, const CentreLine& t);

// Whether the two are parallel (or either is a point), exactly.
bool Parallel(const CentreLine& s, const CentreLine& t);

// ---- places, in world coordinates ------------------------------------------

struct WorldLine {
  WorldXY a;
  WorldXY b;
};

// The closest points of the two centre lines, one on each: for lines that
// cross, the crossing (on both); where the closest points are many (parallel
// lines side by side, lines on one another), the middle of them. `meet` and
// `parallel` are the exact answers for the same lines in nanometres, so that
// the cases are told apart as the decisions were taken.
void ClosestPoints(const WorldLine& s, const WorldLine& t, bool meet, bool parallel, WorldXY& onS,
                   WorldXY& onT);
