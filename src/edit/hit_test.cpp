#include "edit/hit_test.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "edit/foot_point.h"
#include "edit/line_table.h"
#include "edit/state.h"
#include "model/spatial_index.h"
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

// The rounded distance from the mouse to the foot point of A-B, when it can
// be below `best`; false for ends on each other (also a connection from a
// point to itself), which are never picked.
template <typename End>
bool FootDistance(const End& a, const End& b, Float48 wx, Float48 wy, Float48 best, Float48& d) {
  if (b.x - a.x == 0.0 && b.y - a.y == 0.0) return false;
  if (!BoxWithinReach(a.x, a.y, b.x, b.y, wx, wy, best)) return false;
  Float48 fx = 0.0;
  Float48 fy = 0.0;
  if (!FootPoint(a.x, a.y, b.x, b.y, wx, wy, fx, fy)) return false;
  d = RoundedDistance(fx, fy, wx, wy);
  return true;
}

// The pick rule of a segment A-B: when its foot point lies nearer the mouse
// than `best` (rounded), best := that distance and true.
template <typename End>
bool SegmentNearer(const End& a, const End& b, Float48 wx, Float48 wy, Float48& best) {
  Float48 d = 0.0;
  if (!FootDistance(a, b, wx, wy, best, d) || !(d < best)) return false;
  best = d;
  return true;
}

// The point search of one hit test: the nearest so far, ties to the point
// nearest the head (the largest serial), as a walk of the list from the
// head with a strict comparison finds it.
template <typename Record>
struct NearestSearch {
  Float48 wx, wy;
  Float48 limit;  // the pick radius: only nearer records count
  Float48 best;
  Record* result;
};
using PointSearch = NearestSearch<Point>;
using ConnectionSearch = NearestSearch<Connection>;

void TryPoint(Point* p, void* context) {
  PointSearch& s = *static_cast<PointSearch*>(context);
  if (!WithinReach(p->x - s.wx, p->y - s.wy, s.best)) return;
  const Float48 d = RoundedDistance(p->x, p->y, s.wx, s.wy);
  if (!(d < s.limit)) return;
  if (d < s.best || (d == s.best && p->serial > s.result->serial)) {
    s.best = d;
    s.result = p;
  }
}

// A connection search through the spatial index, counting what it met.
struct IndexSearch {
  ConnectionSearch search;
  std::size_t met;
};

// A segment stands for all its twins; the one nearest the head is what a
// walk of the list meets first.
void TrySegment(const IndexedSegment& segment, void* context) {
  IndexSearch& i = *static_cast<IndexSearch*>(context);
  ++i.met;
  ConnectionSearch& s = i.search;
  Float48 d = 0.0;
  if (!FootDistance(*segment.a, *segment.b, s.wx, s.wy, s.best, d) || !(d < s.limit)) return;
  if (d < s.best || (d == s.best && segment.newest->serial > s.result->serial)) {
    s.best = d;
    s.result = segment.newest;
  }
}

// Whether the segment A-B passes within `reach` of w, without a division
// or a root; for ends within 2^40, where nothing overflows and the
// rounding is far below the slack that `reach` carries.
bool SegmentWithin(const LineEnd& a, const LineEnd& b, Float48 wx, Float48 wy, Float48 reach) {
  const Float48 dx = b.x - a.x;
  const Float48 dy = b.y - a.y;
  const Float48 px = wx - a.x;
  const Float48 py = wy - a.y;
  const Float48 along = px * dx + py * dy;
  const Float48 lengthSquared = dx * dx + dy * dy;
  const Float48 r2 = reach * reach;
  if (along <= 0.0) return px * px + py * py <= r2;
  if (along >= lengthSquared) {
    const Float48 qx = wx - b.x;
    const Float48 qy = wy - b.y;
    return qx * qx + qy * qy <= r2;
  }
  const Float48 cross = px * dy - py * dx;
  return cross * cross <= r2 * lengthSquared;
}

// A connection search through the line table; `slack` is how much farther
// than the best distance so far a segment may pass and still be picked.
struct TableSearch {
  ConnectionSearch search;
  Float48 slack;
};

// As TrySegment, from the ends the line table holds: the connection's
// record is read only for a tie.
void TryConnection(const LineEnd& a, const LineEnd& b, Connection* c, bool measured,
                   void* context) {
  TableSearch& t = *static_cast<TableSearch*>(context);
  ConnectionSearch& s = t.search;
  if (measured && !SegmentWithin(a, b, s.wx, s.wy, s.best + t.slack)) return;
  Float48 d = 0.0;
  if (!FootDistance(a, b, s.wx, s.wy, s.best, d) || !(d < s.limit)) return;
  if (d < s.best || (d == s.best && c->serial > s.result->serial)) {
    s.best = d;
    s.result = c;
  }
}

// Which way a board's hit tests go, by what the last one through the
// spatial index met: on a board of long connections every cell near the
// mouse holds a large share of them, and the table of lines finds the few
// that pass near it instead. Once the index met that many, the board's hit
// tests go through the table (made once per set of connections).
constexpr std::size_t kTableFromSegmentsMet = 4096;
struct HitWay {
  const Board* board = nullptr;
  bool table = false;
};
HitWay hitWay;

bool TableCheaper(const Board* board) { return hitWay.board == board && hitWay.table; }

void NoteIndexCost(const Board* board, std::size_t met) {
  hitWay = {board, met >= kTableFromSegmentsMet};
}

// The world point of a screen pixel and a pick radius in world units.
struct Pick {
  Float48 wx, wy, radius;
};

Pick PickAt(int column, int row, int pixels) {
  return {ScreenToWorldX(column), ScreenToWorldY(row), pixels / ViewScale()};
}

}  // namespace

// Both searches ask the board's spatial index for what lies within reach
// and give exactly what the walk of the whole list gives: an element can win
// only within its pick radius, plus for a segment the slack that
// BoxWithinReach allows for (which grows with the coordinates of its ends;
// those beyond the index's extent are visited anyway).
Point* NearestPoint(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const auto [wx, wy, radius] = PickAt(column, row, pointPickRadius);
  PointSearch search{wx, wy, radius, radius, nullptr};
  const Float48 reach = radius + 2.0;  // WithinReach's bound and a margin for rounding
  VisitPoints(board, {wx - reach, wy - reach, wx + reach, wy + reach}, TryPoint, &search);
  return search.result;
}

Connection* NearestConnection(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const auto [wx, wy, radius] = PickAt(column, row, connectionPickRadius);
  ConnectionSearch search{wx, wy, radius, radius, nullptr};
  const WorldBox extent = IndexedExtent(board);
  const Float48 largest = std::max(std::max(std::fabs(extent.minX), std::fabs(extent.maxX)),
                                   std::max(std::fabs(extent.minY), std::fabs(extent.maxY)));
  if (IndexedConnections(board) >= lineTableFrom || TableCheaper(board)) {
    // A pick needs the rounded foot point within the radius: the foot point
    // itself then lies within half a unit more, and the segment within
    // another half diagonal of that; the rest is for the arithmetic.
    TableSearch table{search, 1.5 + (largest + std::fabs(wx) + std::fabs(wy)) * 1e-11};
    VisitConnectionsNear(board, wx, wy, radius + table.slack, TryConnection, &table);
    return table.search.result;
  }
  const Float48 reach = radius + 3.0 + 4.0 * largest * 1e-12;
  IndexSearch index{search, 0};
  VisitSegments(board, {wx - reach, wy - reach, wx + reach, wy + reach}, TrySegment, &index);
  NoteIndexCost(board, index.met);
  return index.search.result;
}

Outline* NearestOutline(Board* board, int column, int row) {
  if (board == nullptr) return nullptr;
  const auto [wx, wy, radius] = PickAt(column, row, connectionPickRadius);
  Float48 best = radius;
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

namespace {

// What the last FindUnderMouse looked at and found.
struct HitInputs {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  ScreenMapping view{};
  std::uint16_t pointRadius = 0, connectionRadius = 0;
  int column = 0, row = 0;
  bool operator==(const HitInputs&) const = default;
};

HitInputs CurrentHitInputs(const Board* board, int column, int row) {
  return {board,
          board != nullptr ? board->revision : 0,
          CurrentMapping(),
          pointPickRadius,
          connectionPickRadius,
          column,
          row};
}

struct LastHitTest {
  bool valid = false;
  HitInputs inputs;
  Point* point = nullptr;
  Connection* connection = nullptr;
};
LastHitTest lastHitTest;

}  // namespace

void FindUnderMouse(Board* board, int column, int row) {
  const HitInputs inputs = CurrentHitInputs(board, column, row);
  const bool unchanged = lastHitTest.valid && lastHitTest.inputs == inputs &&
                         hoverPoint == lastHitTest.point &&
                         hoverConnection == lastHitTest.connection;
#ifdef CUPREX_INVARIANTS
  if (unchanged && (NearestConnection(board, column, row) != hoverConnection ||
                    NearestPoint(board, column, row) != hoverPoint)) {
    std::fprintf(stderr,
                 "cuprex: invariant violated: an unchanged hit test gives its results again\n");
    std::abort();
  }
#endif
  if (unchanged && passShortcuts) return;
  hoverConnection = NearestConnection(board, column, row);
  hoverPoint = NearestPoint(board, column, row);
  lastHitTest = {true, inputs, hoverPoint, hoverConnection};
}
