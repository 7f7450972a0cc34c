// Finding the point and the connection under the mouse.
#include "edit/hit_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "program_fixture.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// At the start view the pixel (320, 180) is the world point (0, 0).
constexpr int kCentreColumn = 320;
constexpr int kCentreRow = 180;

class HitTestTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }
  void FreshBoard() {
    FreeAllBoardsQuietly();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }
  Point* MakePoint(double x, double y) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, x, y, 0);
    return p;
  }
  Connection* Connect(Point* a, Point* b) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    return c;
  }
  Connection* MakeConnection(double ax, double ay, double bx, double by) {
    return Connect(MakePoint(ax, ay), MakePoint(bx, by));
  }
  Point* PointAtCentre() { return NearestPoint(currentBoard, kCentreColumn, kCentreRow); }
  Connection* ConnectionAtCentre() {
    return NearestConnection(currentBoard, kCentreColumn, kCentreRow);
  }
};

TEST_F(HitTestTest, NullBoardAndEmptyListsGiveNull) {
  EXPECT_EQ(NearestPoint(nullptr, kCentreColumn, kCentreRow), nullptr);
  EXPECT_EQ(NearestConnection(nullptr, kCentreColumn, kCentreRow), nullptr);
  EXPECT_EQ(PointAtCentre(), nullptr);
  EXPECT_EQ(ConnectionAtCentre(), nullptr);
}

struct RadiusCase {
  int zoom;
  double distance;  // of the element from the cursor, in world units
  bool found;
};

// The radius in world units is 5 / s for points and 20 / s for connections;
// the distance is rounded to a whole world unit before a strict comparison.
TEST_F(HitTestTest, PointRadiusAtSeveralZooms) {
  const RadiusCase cases[] = {
      {100, 0.0, true},  {100, 4.4, true},  {100, 4.49, true}, {100, 4.5, false},
      {100, 6.0, false}, {990, 0.0, true},  {990, 0.49, true}, {990, 0.5, false},
      {990, 1.0, false}, {10, 49.4, true},  {10, 49.5, false}, {200, 1.5, true},
      {200, 2.49, true}, {200, 2.5, false}, {30, 16.4, true},  {30, 16.5, false},
  };
  for (const RadiusCase& c : cases) {
    zoom = static_cast<std::uint16_t>(c.zoom);
    for (const auto& [ux, uy] : {std::pair{1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}}) {
      Point* p = MakePoint(c.distance * ux, c.distance * uy);
      EXPECT_EQ(PointAtCentre(), c.found ? p : nullptr)
          << "zoom " << c.zoom << " distance " << c.distance << " direction " << ux << "," << uy;
      DeletePoint(p, currentBoard);
    }
  }
}

TEST_F(HitTestTest, ConnectionRadiusAtSeveralZooms) {
  const RadiusCase cases[] = {
      {100, 0.0, true},  {100, 19.4, true}, {100, 19.5, false},
      {990, 0.0, true},  {990, 1.5, true},  {990, 2.49, true},
      {990, 2.5, false}, {10, 199.0, true}, {10, 199.5, false},
  };
  for (const RadiusCase& c : cases) {
    zoom = static_cast<std::uint16_t>(c.zoom);
    // Horizontal, well past the cursor on both sides, at the distance below it.
    Connection* conn = MakeConnection(-1000, c.distance, 1000, c.distance);
    EXPECT_EQ(ConnectionAtCentre(), c.found ? conn : nullptr)
        << "zoom " << c.zoom << " distance " << c.distance;
    FreshBoard();
  }
}

TEST_F(HitTestTest, RoundedTiesGoToTheNewestPoint) {
  Point* older = MakePoint(1.8, 0);  // truly nearer, but rounds to 2 as well
  Point* newer = MakePoint(2.2, 0);
  EXPECT_EQ(PointAtCentre(), newer);
  Point* nearest = MakePoint(0, 1.4);  // rounds to 1: strictly better
  EXPECT_EQ(PointAtCentre(), nearest);
  EXPECT_NE(older, nullptr);
}

TEST_F(HitTestTest, TwoPointsAtTheSamePlaceGiveTheNewer) {
  MakePoint(0, 0);
  Point* newer = MakePoint(0, 0);
  EXPECT_EQ(PointAtCentre(), newer);
}

TEST_F(HitTestTest, AnOlderStrictlyNearerPointWins) {
  Point* older = MakePoint(0, 1);
  MakePoint(3, 0);
  EXPECT_EQ(PointAtCentre(), older);
}

TEST_F(HitTestTest, RoundedTiesGoToTheNewestConnection) {
  MakeConnection(-50, 1.8, 50, 1.8);
  Connection* newer = MakeConnection(-50, -2.2, 50, -2.2);
  EXPECT_EQ(ConnectionAtCentre(), newer);
  MakeConnection(-50, 3, 50, 3);
  EXPECT_EQ(ConnectionAtCentre(), newer) << "a newer but farther connection does not win";
}

TEST_F(HitTestTest, DiagonalConnectionAtItsMidpoint) {
  Connection* c = MakeConnection(0, 0, 10, -10);
  EXPECT_EQ(NearestConnection(currentBoard, 325, 175), c);        // world (5, -5): distance 0
  EXPECT_EQ(NearestConnection(currentBoard, 330, 180), c);        // (10, 0): 7.1 from the line
  EXPECT_EQ(NearestConnection(currentBoard, 340, 180), c);        // (20, 0): past B, 14.1 from it
  EXPECT_EQ(NearestConnection(currentBoard, 335, 195), nullptr);  // (15, 15): 21.2 from A
}

struct EndCase {
  int column;  // cursor on the line through the connection (0,0)-(10,0)
  bool found;
};

// Beyond an end the distance is that to the end itself.
TEST_F(HitTestTest, CursorPastTheEndsIsMeasuredAgainstThem) {
  Connection* c = MakeConnection(0, 0, 10, 0);
  const EndCase cases[] = {
      {kCentreColumn + 25, true},   // 15 past B
      {kCentreColumn + 29, true},   // 19 past B
      {kCentreColumn + 30, false},  // 20 past B
      {kCentreColumn - 19, true},   // 19 before A
      {kCentreColumn - 20, false},
  };
  for (const EndCase& e : cases) {
    EXPECT_EQ(NearestConnection(currentBoard, e.column, kCentreRow), e.found ? c : nullptr)
        << "column " << e.column;
  }
  // Diagonally past B: (10,0) to (22,16) is 20 away, (22,15) 19.2.
  EXPECT_EQ(NearestConnection(currentBoard, kCentreColumn + 22, kCentreRow + 16), nullptr);
  EXPECT_EQ(NearestConnection(currentBoard, kCentreColumn + 22, kCentreRow + 15), c);
}

TEST_F(HitTestTest, ZeroLengthConnectionsAreNeverPickedButDoNotHideOthers) {
  Connection* behind = MakeConnection(-50, 10, 50, 10);
  Connect(MakePoint(0, 0), MakePoint(0, 0));  // two records on each other
  Point* p = MakePoint(0, 0);
  Connect(p, p);  // one point joined to itself
  EXPECT_EQ(ConnectionAtCentre(), behind);
  FreshBoard();
  Point* q = MakePoint(0, 0);
  Connect(q, q);
  EXPECT_EQ(ConnectionAtCentre(), nullptr);
  EXPECT_EQ(PointAtCentre(), q);
}

// The foot point lies on the whole-unit lattice relative to A, and the
// distance is measured from there, not from the true foot.
TEST_F(HitTestTest, FootPointIsRoundedRelativeToA) {
  // Cursor (-7, 18): the true foot (0.60, 0.26) is 19.3 away (found), the
  // lattice foot (1, 0) is 19.7 away, which rounds to 20.
  MakeConnection(0, 0, 7, 3);
  EXPECT_EQ(NearestConnection(currentBoard, 313, 198), nullptr);
  // Moving A by half a unit moves the lattice: foot (0.5, 0.5), 19.3 away.
  FreshBoard();
  Connection* shifted = MakeConnection(0.5, 0.5, 7.5, 3.5);
  EXPECT_EQ(NearestConnection(currentBoard, 313, 198), shifted);
  // Zoom 200, cursor (-3, 9.5): the true foot (1.4, 0.7) is 9.84 away (not
  // below the radius 10 once rounded), the lattice foot (1, 1) only 9.39.
  FreshBoard();
  zoom = 200;
  Connection* c = MakeConnection(0, 0, 100, 50);
  EXPECT_EQ(NearestConnection(currentBoard, 314, 199), c);
}

// Coordinates from files may be huge; squares overflow to inf and quotients
// become NaN. None of it may be picked by accident or reach an integer
// conversion (the sanitizer build checks the latter).
TEST_F(HitTestTest, HugeAndNonFiniteCoordinatesAreSafe) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  MakePoint(1e255, 1e255);
  MakePoint(-1e255, 3);
  MakePoint(inf, 0);
  MakePoint(nan, nan);
  EXPECT_EQ(PointAtCentre(), nullptr);
  MakeConnection(1e255, 0, 1e255, 1);
  MakeConnection(inf, 0, -inf, 0);
  MakeConnection(nan, 0, 0, 10);
  MakeConnection(1.7e308, 0, -1.7e308, 0);  // the difference overflows
  EXPECT_EQ(ConnectionAtCentre(), nullptr);
  Point* near = MakePoint(1, 1);
  EXPECT_EQ(PointAtCentre(), near);
}

// A connection with far ends that passes under the cursor is found like a
// short one: the squared length overflows, the foot does not.
TEST_F(HitTestTest, ConnectionWithFarEndsThroughTheCursor) {
  Connection* across = MakeConnection(-1e200, 3, 1e200, 3);
  EXPECT_EQ(ConnectionAtCentre(), across);
  FreshBoard();
  Connection* fromHere = MakeConnection(0, 0, 1e255, 1e255);
  EXPECT_EQ(ConnectionAtCentre(), fromHere);
  EXPECT_EQ(NearestConnection(currentBoard, kCentreColumn - 100, kCentreRow), nullptr);
}

// Squares far below one world unit underflow to 0; the connection is then
// measured from A, as every offset rounds to 0.
TEST_F(HitTestTest, TinyConnectionIsMeasuredFromA) {
  Connection* tiny = MakeConnection(3, 0, 3, 1e-170);
  EXPECT_EQ(ConnectionAtCentre(), tiny);
  EXPECT_EQ(NearestConnection(currentBoard, kCentreColumn + 30, kCentreRow), nullptr);
}

TEST_F(HitTestTest, SearchesFollowTheView) {
  Point* p = MakePoint(1000, -500);
  Connection* c = Connect(p, MakePoint(1000, 500));
  EXPECT_EQ(PointAtCentre(), nullptr);
  originX = 1000;
  originY = -500;
  EXPECT_EQ(PointAtCentre(), p);
  EXPECT_EQ(ConnectionAtCentre(), c);
  zoom = 50;  // radii 10 and 40; (330, 180) is now (1020, -500)
  EXPECT_EQ(NearestPoint(currentBoard, 330, 180), nullptr);
  EXPECT_EQ(NearestPoint(currentBoard, 324, 180), p);             // 8 away
  EXPECT_EQ(NearestConnection(currentBoard, 339, 180), c);        // 38 away
  EXPECT_EQ(NearestConnection(currentBoard, 340, 180), nullptr);  // 40 away
}

}  // namespace
