// The check's geometry decides in exact arithmetic: distances compared at
// exactly the length given, also for the longest segments a board can have
// (where the products need more than 128 bits), and the meeting of segments
// in every special position. The expected values are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "check/geometry.h"

namespace {

// Ends in whole nanometres, so the cases hold exact integers and nothing is rounded before the
// code under test sees them.
CentreLine Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  return {{x1, y1}, {x2, y2}};
}

// A point is a segment whose ends coincide. Pads and tracks thus go through the same functions,
// which must cope with a direction of zero length.
CentreLine At(std::int64_t x, std::int64_t y) { return Line(x, y, x, y); }

// The expected value is the sign of distance minus length: -1 closer, 0 exactly at it, 1 farther.
// A nanometre is 2000 half-picometres, so 7 nm is written 14000.
struct DistanceCase {
  const char* what;
  CentreLine s;
  CentreLine t;
  std::int64_t length;  // half-picometres
  int expected;
};

// Cases come in near pairs around a limit. The points 3 and 4 nm apart along the axes are 5 nm
// apart, so 10000 gives 0 and a step of one either way changes the sign. The long diagonal has no
// whole answer, so two neighbouring lengths enclose it.
TEST(CheckGeometry, DistancesAreComparedExactly) {
  constexpr std::int64_t kFar = 9'000'000'000;  // 9 m: near the largest coordinate
  const DistanceCase cases[] = {
      // 5 nm between two points is 10000 half-picometres.
      {"points 5 nm apart, at 5 nm", At(0, 0), At(3, 4), 10000, 0},
      {"points 5 nm apart, closer than 5.0000005 nm", At(0, 0), At(3, 4), 10001, -1},
      {"points 5 nm apart, not closer than 4.9999995 nm", At(0, 0), At(3, 4), 9999, 1},
      {"a point 3 nm beside a segment", At(5, 3), Line(0, 0, 10, 0), 6000, 0},
      {"a point beyond a segment's end measures to the end", At(13, 4), Line(0, 0, 10, 0), 10000,
       0},
      {"a point just short of the end's disc", At(13, 4), Line(0, 0, 10, 0), 9999, 1},
      // From (1e9, -1e9) to the diagonal through the origin: sqrt(2) * 1e9 nm,
      // 2828427124746.19... half-picometres: products beyond 128 bits.
      {"far from a long diagonal, just beyond", At(1'000'000'000, -1'000'000'000),
       Line(-kFar, -kFar, kFar, kFar), 2828427124746, 1},
      {"far from a long diagonal, just within", At(1'000'000'000, -1'000'000'000),
       Line(-kFar, -kFar, kFar, kFar), 2828427124747, -1},
      {"crossing segments touch at any length", Line(0, 0, 10, 10), Line(0, 10, 10, 0), 1, -1},
      {"crossing segments at length 0", Line(0, 0, 10, 10), Line(0, 10, 10, 0), 0, 0},
      {"parallel segments 7 nm apart", Line(0, 0, 100, 0), Line(0, 7, 100, 7), 14000, 0},
      {"parallel segments side by side only in part", Line(0, 0, 100, 0), Line(50, 7, 150, 7),
       13999, 1},
      {"segments end to end on one line, 2 nm apart", Line(0, 0, 10, 0), Line(12, 0, 20, 0), 4000,
       0},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(CompareDistance(c.s, c.t, c.length), c.expected) << c.what;
    // Distance has no direction, so the swapped call must give the same sign, not the opposite
    // one.
    EXPECT_EQ(CompareDistance(c.t, c.s, c.length), c.expected) << c.what << " (swapped)";
  }
}

// Each false case defeats a shortcut. The point 11,11 lies on the line through the segment but
// past its end. In the last case the line through the second segment would cross at 5,5, but the
// segment stops at 4,6: the first segment's ends lie on both sides of that line, while the
// second's both lie on one side of the first.
TEST(CheckGeometry, SegmentsMeetInEverySpecialPosition) {
  struct MeetCase {
    const char* what;
    CentreLine s;
    CentreLine t;
    bool meet;
  };
  const MeetCase cases[] = {
      {"crossing", Line(0, 0, 10, 10), Line(0, 10, 10, 0), true},
      {"touching at an end (a T)", Line(0, 0, 10, 0), Line(5, 0, 5, 10), true},
      {"sharing an end", Line(0, 0, 10, 0), Line(10, 0, 10, 10), true},
      {"on one line, overlapping", Line(0, 0, 10, 0), Line(5, 0, 15, 0), true},
      {"on one line, apart", Line(0, 0, 10, 0), Line(11, 0, 15, 0), false},
      {"parallel", Line(0, 0, 10, 0), Line(0, 1, 10, 1), false},
      {"a point on a segment", At(4, 4), Line(0, 0, 10, 10), true},
      {"a point just off it", At(4, 5), Line(0, 0, 10, 10), false},
      {"a point beyond its end on its line", At(11, 11), Line(0, 0, 10, 10), false},
      {"two points at one place", At(3, 3), At(3, 3), true},
      {"almost crossing", Line(0, 0, 10, 10), Line(0, 10, 4, 6), false},
  };
  for (const MeetCase& c : cases) {
    EXPECT_EQ(SegmentsMeet(c.s, c.t), c.meet) << c.what;
    EXPECT_EQ(SegmentsMeet(c.t, c.s), c.meet) << c.what << " (swapped)";
  }
}

// ClosestPoints is told whether the segments meet and are parallel, so each case must state both
// truthfully. Where many points are equally near, the middle of the shared stretch is wanted: 0 to
// 10 and 4 to 20 share 4 to 10, giving 7. A point beside a segment is passed as parallel.
TEST(CheckGeometry, ClosestPointsAreTheCrossingOrTheMiddleOfMany) {
  struct PlaceCase {
    const char* what;
    WorldLine s;
    WorldLine t;
    bool meet;
    bool parallel;
    WorldXY onS;
    WorldXY onT;
  };
  const PlaceCase cases[] = {
      {"a crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true, false, {5, 5}, {5, 5}},
      {"side by side in part",
       {{0, 0}, {100, 0}},
       {{50, 7}, {150, 7}},
       false,
       true,
       {75, 0},
       {75, 7}},
      {"on one line, overlapping",
       {{0, 0}, {10, 0}},
       {{4, 0}, {20, 0}},
       true,
       true,
       {7, 0},
       {7, 0}},
      {"an end nearest", {{0, 0}, {10, 0}}, {{12, 3}, {20, 9}}, false, false, {10, 0}, {12, 3}},
      {"a point and a segment", {{5, 4}, {5, 4}}, {{0, 0}, {10, 0}}, false, true, {5, 4}, {5, 0}},
  };
  for (const PlaceCase& c : cases) {
    WorldXY onS{};
    WorldXY onT{};
    // No swapped call here: the two results belong to their own segments and would change places.
    ClosestPoints(c.s, c.t, c.meet, c.parallel, onS, onT);
    // Places are doubles and may differ by a few units in the last place, unlike the comparisons
    // above, which must be exact.
    EXPECT_DOUBLE_EQ(onS.x, c.onS.x) << c.what;
    EXPECT_DOUBLE_EQ(onS.y, c.onS.y) << c.what;
    EXPECT_DOUBLE_EQ(onT.x, c.onT.x) << c.what;
    EXPECT_DOUBLE_EQ(onT.y, c.onT.y) << c.what;
  }
}

}  // namespace
