// The per-pass drawing and hit tests take shortcuts (early rejection of
// segments and elements out of reach, no walk of the point list in marker
// mode 1, and on big boards the record of the topmost connections and the
// table of lines). Here they are compared with the straightforward versions
// on random boards and views, pixel for pixel and result for result, once
// the way of ordinary boards and once the way of big ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "edit/foot_point.h"
#include "edit/hit_test.h"
#include "edit/net_marking.h"
#include "edit/state.h"
#include "model/board_edge.h"
#include "model/create.h"
#include "model/spatial_index.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "raster/canvas.h"
#include "render/board_view.h"
#include "render/connection_layer.h"
#include "render/copper_layer.h"
#include "render/state.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// ------------------------------------------------ straightforward versions

double Scale() { return zoom / 100.0; }

// World coordinate v to a pixel, with o the view's origin and c the screen centre on that axis. At
// zoom 250, v = 10, o = 4 and c = 320 give 6 * 2.5 + 320 = 335. The result stays a double because
// points far outside the view would overflow an int.
double RefToScreen(double v, double o, int c) { return std::round((v - o) * Scale() + c); }

void RefClip(double ax, double ay, double bx, double by, double& px, double& py, double x1,
             double y1, double x2, double y2) {
  const double ex = bx - ax, ey = by - ay, dx = x2 - x1, dy = y2 - y1;
  // t is the crossing's place along the line, 0 at the first end and 1 at the second. For the side
  // (10, 10)-(630, 10) and the line (100, 0)-(200, 20), det = -12400 and t = -6200 / -12400 = 0.5,
  // which gives (150, 10). Parallel lines have det 0 and get t = 2, so the next test turns them
  // away.
  const double det = ey * dx - ex * dy;
  const double t = det == 0 ? 2 : ((y1 - ay) * ex - (x1 - ax) * ey) / det;
  // Only the line's own extent is tested, not the side's: the crossing may lie beyond a corner,
  // and a later cut or the inside test deals with it.
  if (t < 0 || t > 1) return;
  const double nx = std::round(x1 + t * dx), ny = std::round(y1 + t * dy);
  px = nx;
  py = ny;
}

// Cuts in a fixed order, top, bottom, left, right, each working on the ends the cut before left
// behind. The line (-10, 0)-(30, 40) is first cut at the top to start at (0, 10), then at the left
// to start at (10, 20). Every cut rounds to whole pixels, so another order could give other
// pixels.
void RefWorldLine(double wx1, double wy1, double wx2, double wy2) {
  double x1 = RefToScreen(wx1, originX, centreX), y1 = RefToScreen(wy1, originY, centreY);
  double x2 = RefToScreen(wx2, originX, centreX), y2 = RefToScreen(wy2, originY, centreY);
  if (y1 < 10) RefClip(10, 10, 630, 10, x1, y1, x1, y1, x2, y2);
  if (y2 < 10) RefClip(10, 10, 630, 10, x2, y2, x1, y1, x2, y2);
  if (y1 > 350) RefClip(10, 350, 630, 350, x1, y1, x1, y1, x2, y2);
  if (y2 > 350) RefClip(10, 350, 630, 350, x2, y2, x1, y1, x2, y2);
  if (x1 < 10) RefClip(10, 10, 10, 350, x1, y1, x1, y1, x2, y2);
  if (x2 < 10) RefClip(10, 10, 10, 350, x2, y2, x1, y1, x2, y2);
  if (x1 > 630) RefClip(630, 10, 630, 350, x1, y1, x1, y1, x2, y2);
  if (x2 > 630) RefClip(630, 10, 630, 350, x2, y2, x1, y1, x2, y2);
  // A line that misses the frame still has an end outside after all the cuts and is dropped whole.
  // The conversion to int comes after this test, when the values are known to be small.
  const bool inside = x1 >= 10 && x1 <= 630 && x2 >= 10 && x2 <= 630 && y1 >= 10 && y1 <= 350 &&
                      y2 >= 10 && y2 <= 350;
  if (inside) Line(int(x1), int(y1), int(x2), int(y2));
}

// Draws in list order, newest first, so an older connection covers a newer one where they cross.
// The colour is settled by the first rule that fits: hovered (14 if marked, else 15), newest (12),
// marked (6), plain (7).
void RefConnections() {
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
    int colour = 7;
    if (c == hoverConnection) {
      colour = c->netMark == 1 ? 14 : 15;
    } else if (c == currentBoard->connections) {
      colour = 12;
    } else if (c->netMark == 1) {
      colour = 6;
    }
    SetColor(colour);
    RefWorldLine(c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y);
  }
}

// Hovering wins over the dangling colour, and the dangling colour also needs exactly one
// connection end on the point.
void RefPoints() {
  for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
    int colour = 2;
    if (p == hoverPoint) {
      colour = 10;
    } else if (p->danglingMark == 4 && p->refCount == 1) {
      colour = 13;
    }
    SetColor(colour);
    // Mode 0 draws no markers, mode 1 only the hovered point's, mode 2 every point's.
    if (pointMarkerMode == 2 || (pointMarkerMode == 1 && p == hoverPoint)) {
      const double px = RefToScreen(p->x, originX, centreX);
      const double py = RefToScreen(p->y, originY, centreY);
      // A marker is drawn whole or not at all. Its number needs 15 pixels to the right and below:
      // at px = 620 the box ends at 625 and is drawn, but 635 is past 630, so the number is left
      // out.
      if (px - 5 < 10 || px + 5 > 630 || py - 5 < 10 || py + 5 > 350) continue;
      Rectangle(int(px) - 5, int(py) - 5, int(px) + 5, int(py) + 5);
      if (px + 15 <= 630 && py + 15 <= 350) {
        OutTextXY(int(px) + 5, int(py) + 5, std::to_string(p->refCount));
      }
    }
  }
}

// Turns the pixel back into a world point and scans the whole list. The pick radius is in pixels,
// hence the division: at zoom 200 it covers half as many world units.
Point* RefNearestPoint(int column, int row) {
  const double wx = originX + (column - centreX) / Scale();
  const double wy = originY + (row - centreY) / Scale();
  double best = pointPickRadius / Scale();
  Point* result = nullptr;
  for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
    // Distances are rounded before they are compared, so 18.6 and 19.4 tie at 19. With the strict
    // test below, a tie goes to the point met first, the newest. A faster search must keep both
    // rules.
    const double d = std::round(std::sqrt((p->y - wy) * (p->y - wy) + (p->x - wx) * (p->x - wx)));
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

// As for points, but measured to the foot point that FootPoint finds on the connection. One
// without a foot point is passed over, and ties again go to the newest.
Connection* RefNearestConnection(int column, int row) {
  const double wx = originX + (column - centreX) / Scale();
  const double wy = originY + (row - centreY) / Scale();
  double best = connectionPickRadius / Scale();
  Connection* result = nullptr;
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
    // Ends at the same place give the line no direction, so there is nothing to drop a
    // perpendicular on. This covers loops and also two different points with equal coordinates.
    if (c->pointB->x - c->pointA->x == 0 && c->pointB->y - c->pointA->y == 0) continue;
    double fx = 0, fy = 0;
    if (!FootPoint(*c->pointA, *c->pointB, wx, wy, fx, fy)) continue;
    const double d = std::round(std::sqrt((fy - wy) * (fy - wy) + (fx - wx) * (fx - wx)));
    if (d < best) {
      best = d;
      result = c;
    }
  }
  return result;
}

// ------------------------------------------------------------- the boards

class PassEquivalenceTest : public ScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A threshold of 0 sends even the smallest board the way of big ones; SIZE_MAX is out of reach
    // of any board here, so all of them go the ordinary way.
    const std::size_t from = GetParam() ? 0 : SIZE_MAX;
    connectionLayerFrom = from;
    lineTableFrom = from;
  }
  void TearDown() override {
    connectionLayerFrom = layerFromBefore_;
    lineTableFrom = tableFromBefore_;
    ScreenTest::TearDown();
  }

  // A random board around the view, some of it far outside (some beyond
  // the reach of the spatial index's grid), with marks, twins (connections
  // with the same ends, also reversed ones and loops), and then edited:
  // points moved, connections and orphaned points deleted, so that what the
  // index knows has come through its updates.
  void MakeRandomBoard(std::mt19937& rng) {
    // NewBoard adds to the list of boards and does not replace one, so the board of the round
    // before has to go first.
    FreeAllBoardsQuietly();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    std::uniform_real_distribution<double> near(-400, 400);
    std::uniform_real_distribution<double> far(-1e6, 1e6);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Point*> points;
    for (int i = 0; i < 300; ++i) {
      Point* p = nullptr;
      // pick gives 0 to 9 evenly, so one point in ten is far away; the other tests on pick read as
      // tenths too.
      const bool isFar = pick(rng) == 0;
      double x = std::round(isFar ? far(rng) : near(rng));
      double y = std::round(isFar ? far(rng) : near(rng) / 2);
      // Four of the 300 points qualify (i = 5, 102, 199, 296). 2^40 is about 1.1e12, so an x of
      // 200 becomes 2e12 and passes it, while y keeps its value.
      if (i % 97 == 5) x *= 1e10;  // beyond 2^40
      NewPoint(p, currentBoard, currentGroup, x, y, 0);
      if (pick(rng) < 2) p->danglingMark = 4;
      points.push_back(p);
    }
    std::uniform_int_distribution<std::size_t> anyPoint(0, points.size() - 1);
    std::vector<Connection*> connections;
    for (int i = 0; i < 600; ++i) {
      Connection* c = nullptr;
      Point* a = points[anyPoint(rng)];
      Point* b = points[anyPoint(rng)];
      if (!connections.empty() && pick(rng) < 2) {
        const Connection* twin =
            connections[std::uniform_int_distribution<std::size_t>(0, connections.size() - 1)(rng)];
        // Seven twins in ten run the same way, the rest are reversed. The twin of a loop is a loop
        // again, as both of its ends are one point.
        a = pick(rng) < 7 ? twin->pointA : twin->pointB;
        b = a == twin->pointA ? twin->pointB : twin->pointA;
      }
      NewConnection(c, currentBoard, a, b);
      c->netMark = pick(rng) < 3 ? 1 : 0;
      connections.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
      Point* p = points[anyPoint(rng)];
      // The points move after they have been connected, so their connections change place as well
      // and the index has to follow.
      MovePoint(currentBoard, p, std::round(near(rng)), std::round(near(rng) / 2));
    }
    for (int i = 0; i < 60; ++i) {
      const std::size_t k =
          std::uniform_int_distribution<std::size_t>(0, connections.size() - 1)(rng);
      RemoveConnection(connections[k], currentBoard);
      // The entry leaves the vector too, or a later draw could pick a connection that is already
      // gone. 540 of the 600 remain.
      connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (Point* p = currentBoard->points; p != nullptr;) {
      // Read before the deletion, which nulls p and leaves nothing to step on from. Only points
      // without connections may go, since connections hold pointers to their ends.
      Point* next = p->next;
      if (p->refCount == 0 && pick(rng) < 5) DeletePoint(p, currentBoard);
      p = next;
    }
    // ASSERT_EQ returns from this helper only: a failure is recorded, but the calling test runs
    // on.
    ASSERT_EQ(IndexFault(currentBoard), nullptr);
  }

  void RandomView(std::mt19937& rng) {
    // The reset comes first, because the values set below would otherwise be overwritten. Zoom is
    // in per cent, so the scale runs from 0.1 to 9.9.
    ResetView();
    const int zooms[] = {10, 30, 100, 110, 250, 990};
    zoom = static_cast<std::uint16_t>(zooms[std::uniform_int_distribution<int>(0, 5)(rng)]);
    originX = std::uniform_real_distribution<double>(-200, 200)(rng);
    originY = std::uniform_real_distribution<double>(-200, 200)(rng);
    gridOn = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
  }

 private:
  // Set when the fixture object is built, before SetUp changes the two globals. TearDown puts
  // these values back so that other tests see their usual thresholds.
  std::size_t layerFromBefore_ = connectionLayerFrom;
  std::size_t tableFromBefore_ = lineTableFrom;
};

// Returns a copy, one byte a pixel, because the next drawing reuses the same screen memory.
std::vector<std::uint8_t> Screen() {
  return std::vector<std::uint8_t>(ScreenPixels(), ScreenPixels() + kScreenWidth * kScreenHeight);
}

// The connections alone on a cleared screen, drawn by DrawConnections and by
// the straightforward drawing.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> ConnectionsBothWays() {
  InitGraph();
  DrawConnections(currentBoard);
  std::vector<std::uint8_t> fast = Screen();
  InitGraph();
  RefConnections();
  return {std::move(fast), Screen()};
}

TEST_P(PassEquivalenceTest, DrawingEqualsTheStraightforwardDrawing) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 60; ++round) {
    MakeRandomBoard(rng);
    RandomView(rng);
    pointMarkerMode = static_cast<std::uint8_t>(round % 3);
    Point* p = currentBoard->points;
    // Walks a different number of steps each round, 70 in round 10, and stops at the last point if
    // deletions have made the list shorter.
    for (int i = round * 7 % 300; i > 0 && p->next != nullptr; --i) p = p->next;
    hoverPoint = round % 4 == 0 ? nullptr : p;
    Connection* c = currentBoard->connections;
    for (int i = round * 13 % 600; i > 0 && c->next != nullptr; --i) c = c->next;
    hoverConnection = round % 5 == 0 ? nullptr : c;

    InitGraph();
    RedrawBoard();
    DrawPoints();
    DrawConnections(currentBoard);
    const std::vector<std::uint8_t> fast = Screen();

    // Repeats the fast sequence step by step: everything up to DrawCrossAndFrame stands for
    // RedrawBoard, the two calls after it for DrawPoints and DrawConnections. The order counts,
    // since later pixels cover earlier ones. Grid, outlines and frame use the program's own
    // routines, so only connections and points are checked against separate code.
    InitGraph();
    SetFillStyle(SolidFill, 0);
    Bar(10, 10, 630, 350);
    DrawGrid();
    DrawOutlines(currentBoard, currentGroup);
    RefConnections();
    RefPoints();
    DrawCrossAndFrame();
    RefPoints();
    RefConnections();
    ASSERT_EQ(fast, Screen()) << "round " << round;
  }
}

// A board of short connections seen close up: only a few of them are in
// view, which is what the drawing looks at then. Twins overlap in other
// colours (marks, the hovered one) and lines cross each other.
TEST_P(PassEquivalenceTest, CloseUpsEqualTheStraightforwardDrawing) {
  std::mt19937 rng(4321);
  std::uniform_int_distribution<int> pick(0, 9);
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  constexpr int kWide = 80;
  constexpr int kHigh = 60;
  std::vector<Point*> points;
  // 4,800 points, 5 units apart, from -200 to 195 across. At zoom 990 the 620 pixels of the
  // drawing area show about 63 units, some 12 columns. One point in ten sits 2.5 lower, so that
  // not all lines are straight rows.
  for (int i = 0; i < kWide * kHigh; ++i) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, (i % kWide - kWide / 2) * 5.0,
             (i / kWide - kHigh / 2) * 5.0 + (pick(rng) == 0 ? 2.5 : 0.0), 0);
    points.push_back(p);
  }
  std::vector<Connection*> connections;
  for (int i = 0; i < kWide * kHigh; ++i) {
    // Joins a point to its right, lower and lower right neighbours. From the last column, step 1
    // leads to the first point of the next row, which adds some lines across the whole board.
    for (int step : {1, kWide, kWide + 1}) {
      if (i + step >= kWide * kHigh || pick(rng) < 3) continue;
      Connection* c = nullptr;
      Point* a = points[static_cast<std::size_t>(i)];
      Point* b = points[static_cast<std::size_t>(i + step)];
      // Two in ten are drawn as 2 to 4 copies with the same ends. Each gets its own mark, so the
      // colour on screen shows which copy was drawn last.
      const int copies = pick(rng) < 2 ? 2 + pick(rng) % 3 : 1;
      for (int k = 0; k < copies; ++k) {
        NewConnection(c, currentBoard, a, b);
        c->netMark = pick(rng) < 3 ? 1 : 0;
        connections.push_back(c);
      }
    }
  }
  for (int round = 0; round < 40; ++round) {
    ResetView();
    zoom = static_cast<std::uint16_t>(round % 4 == 0 ? 500 : 990);
    originX = std::uniform_real_distribution<double>(-200, 200)(rng);
    originY = std::uniform_real_distribution<double>(-150, 150)(rng);
    // The hovered connection is one seen in the view.
    hoverConnection = NearestConnection(currentBoard, 320 + round % 7, 180 - round % 5);
    // Moves a point to within 5 units of the view's origin, the centre of the picture, dragging
    // its connections into view after the hovered one was chosen.
    if (round % 3 == 0) {
      MovePoint(currentBoard,
                points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(rng)],
                originX + pick(rng) - 5, originY + pick(rng) - 5);
    }
    const auto [fast, reference] = ConnectionsBothWays();
    ASSERT_EQ(fast, reference) << "round " << round;
  }
  EXPECT_EQ(IndexFault(currentBoard), nullptr);
}

// Every point of the board in view: then no segment is tested against the
// bounds, and pixel values on exact halves are rounded by adding a half.
TEST_P(PassEquivalenceTest, BoardsWhollyInViewEqualTheStraightforwardDrawing) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> pick(0, 9);
  for (int round = 0; round < 30; ++round) {
    FreeAllBoardsQuietly();
    ResetView();
    const int zooms[] = {10, 50, 100, 110, 250, 990};
    zoom = static_cast<std::uint16_t>(zooms[round % 6]);
    // The view is set before any point is made, because worldX and worldY below use it to work
    // back from wanted pixels to world coordinates.
    originX = std::uniform_int_distribution<int>(-100, 100)(rng) / 2.0;
    originY = std::uniform_int_distribution<int>(-100, 100)(rng) / 2.0;
    const double scale = zoom / 100.0;
    // Pixel values from 9.5 to 630.4 (and 350.4), many of them on a half.
    auto worldX = [&](double px) { return (px - centreX) / scale + originX; };
    auto worldY = [&](double py) { return (py - centreY) / scale + originY; };
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    std::vector<Point*> points;
    for (int i = 0; i < 200; ++i) {
      const bool half = pick(rng) < 4;
      // 9.5 rounds to 10 and 630.4 to 630, both still on the frame, so even the outermost points
      // need no clipping.
      const double px = half ? std::uniform_int_distribution<int>(10, 630)(rng) - 0.5
                             : std::uniform_real_distribution<double>(9.5, 630.4)(rng);
      const double py = half ? std::uniform_int_distribution<int>(10, 350)(rng) - 0.5
                             : std::uniform_real_distribution<double>(9.5, 350.4)(rng);
      Point* p = nullptr;
      NewPoint(p, currentBoard, currentGroup, worldX(px), worldY(py), 0);
      points.push_back(p);
    }
    std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
    for (int i = 0; i < 400; ++i) {
      Connection* c = nullptr;
      Point* a = points[any(rng)];
      NewConnection(c, currentBoard, a, i % 10 == 0 ? a : points[any(rng)]);
      // The ends are read before the call replaces c, so the twin shares them. From here c is the
      // twin, and the mark below goes to it and not to the first copy.
      if (i % 7 == 0) NewConnection(c, currentBoard, c->pointA, c->pointB);
      c->netMark = pick(rng) < 3 ? 1 : 0;
    }
    Connection* c = currentBoard->connections;
    for (int i = round * 11 % 400; i > 0 && c->next != nullptr; --i) c = c->next;
    hoverConnection = round % 4 == 0 ? nullptr : c;
    const auto [fast, reference] = ConnectionsBothWays();
    ASSERT_EQ(fast, reference) << "round " << round;
  }
}

TEST_P(PassEquivalenceTest, HitTestsEqualTheStraightforwardScans) {
  std::mt19937 rng(99);
  // Covers the whole screen, so positions outside the drawing area are compared as well.
  std::uniform_int_distribution<int> column(0, 639), row(0, 479);
  for (int round = 0; round < 40; ++round) {
    MakeRandomBoard(rng);
    RandomView(rng);
    for (int i = 0; i < 200; ++i) {
      const int x = column(rng), y = row(rng);
      ASSERT_EQ(NearestPoint(currentBoard, x, y), RefNearestPoint(x, y));
      ASSERT_EQ(NearestConnection(currentBoard, x, y), RefNearestConnection(x, y));
    }
    // On the points themselves, where the shortcuts matter most.
    for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
      const double px = (p->x - originX) * Scale() + centreX;
      const double py = (p->y - originY) * Scale() + centreY;
      // Points off the screen are skipped before the conversion, as the far ones would not fit an
      // int. The conversion cuts off the fraction, so the mouse stands less than a pixel from the
      // point on each axis.
      if (px < 0 || px > 639 || py < 0 || py > 479) continue;
      const int x = int(px), y = int(py);
      ASSERT_EQ(NearestPoint(currentBoard, x, y), RefNearestPoint(x, y));
      ASSERT_EQ(NearestConnection(currentBoard, x, y), RefNearestConnection(x, y));
    }
  }
}

// Thousands of long connections seen close up: the lines in view cover
// the drawing area many times over, so the record of the topmost ones is
// complete long before the list ends; the hovered one shows only where no
// later line covers it.
TEST_P(PassEquivalenceTest, DenseCloseUpsEqualTheStraightforwardDrawing) {
  std::mt19937 rng(2468);
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  std::vector<Point*> points;
  for (int i = 0; i < 2000; ++i) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, std::uniform_int_distribution<int>(-300, 300)(rng),
             std::uniform_int_distribution<int>(-165, 165)(rng), 0);
    points.push_back(p);
  }
  std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, points[any(rng)], points[any(rng)]);
  }
  std::uniform_int_distribution<int> column(10, 630), row(10, 350);
  for (int round = 0; round < 12; ++round) {
    ResetView();
    zoom = static_cast<std::uint16_t>(round % 3 == 0 ? 100 : 990);
    originX = std::uniform_real_distribution<double>(-250, 250)(rng);
    originY = std::uniform_real_distribution<double>(-150, 150)(rng);
    // Happens in rounds 1, 5 and 9. No other step here sets marks, so the rounds between are drawn
    // with marked connections too.
    if (round % 4 == 1) MarkNet(currentBoard, currentBoard->connections->next);
    // Points dragged about between the hit tests (once out beyond 2^40 and back).
    for (int k = 0; k < 3; ++k) {
      Point* p = points[any(rng)];
      const bool far = round == 5 && k == 0;
      MovePoint(currentBoard, p, far ? 3e12 : std::uniform_int_distribution<int>(-300, 300)(rng),
                std::uniform_int_distribution<int>(-165, 165)(rng));
    }
    for (int i = 0; i < 8; ++i) {
      const int x = column(rng), y = row(rng);
      // Every second hit test follows a move to near the centre of the view, so anything
      // remembered from the last search or drawing has to be brought up to date first.
      if (i % 2 == 1) MovePoint(currentBoard, points[any(rng)], originX + i, originY - i);
      hoverConnection = NearestConnection(currentBoard, x, y);
      ASSERT_EQ(hoverConnection, RefNearestConnection(x, y)) << "round " << round;
      // Drawn with the connection just picked as the hovered one, so its colour is tested at eight
      // places a round.
      const auto [fast, reference] = ConnectionsBothWays();
      ASSERT_EQ(fast, reference) << "round " << round << ", at " << x << "," << y;
    }
  }
}

// Runs each test twice, false for the ordinary way and true for the big-board way. The function
// below names the runs, so a failure report says which way differed.
INSTANTIATE_TEST_SUITE_P(Ways, PassEquivalenceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BigBoardWays" : "OrdinaryWays";
                         });

}  // namespace

namespace {

// ------------------------------------------- every way of making the record

// A board of long connections among short ones on a grid, with twins and
// marks, seen at the zooms people work at, the view on the middle or off
// to a side; a session of draws in each way the record can be made: the
// hovered connection changing, something drawn over the area, the view
// moved by a world unit without a redraw. Every screen of the session
// equals the one the straightforward drawing gives, whether the record is
// made in one band of rows, in bands as the work chooses, in a few on the
// threads, or in more bands than there are rows (most of them empty).
class LayerWaysTest : public ScreenTest,
                      public ::testing::WithParamInterface<std::tuple<LayerWay, int>> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    connectionLayerFrom = 0;
    layerWay = std::get<0>(GetParam());
    layerBands = std::get<1>(GetParam());
  }
  void TearDown() override {
    layerWay = LayerWay::Chosen;
    layerBands = 0;
    connectionLayerFrom = layerFromBefore_;
    ScreenTest::TearDown();
  }

 private:
  std::size_t layerFromBefore_ = connectionLayerFrom;
};

void MakeMixedBoard(std::mt19937& rng) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  std::vector<Point*> points;
  for (int i = 0; i < 900; ++i) {
    Point* p = nullptr;
    const bool grid = i < 600;
    const double x =
        grid ? (i % 30 - 15) * 12.0 : std::uniform_int_distribution<int>(-300, 300)(rng);
    const double y =
        grid ? (i / 30 - 10) * 9.0 : std::uniform_int_distribution<int>(-165, 165)(rng);
    NewPoint(p, currentBoard, currentGroup, x, y, 0);
    points.push_back(p);
  }
  std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
  std::uniform_int_distribution<int> pick(0, 9);
  Connection* c = nullptr;
  for (std::size_t i = 0; i + 1 < 600; ++i) {
    if (i % 30 != 29) NewConnection(c, currentBoard, points[i], points[i + 1]);
    if (i + 30 < 600) NewConnection(c, currentBoard, points[i], points[i + 30]);
  }
  for (int i = 0; i < 2500; ++i) {
    NewConnection(c, currentBoard, points[any(rng)], points[any(rng)]);
    if (pick(rng) == 0) NewConnection(c, currentBoard, c->pointB, c->pointA);
    c->netMark = pick(rng) < 2 ? 1 : 0;
  }
}

Connection* AnyConnection(std::mt19937& rng) {
  Connection* c = currentBoard->connections;
  for (int i = std::uniform_int_distribution<int>(0, 3000)(rng); i > 0 && c->next != nullptr; --i)
    c = c->next;
  return c;
}

// One session of drawings, the first by `first` and the rest by `draw`:
// the hovered connection changing, something drawn over the area, the view
// moved by a world unit without a redraw. The screen after each step.
std::vector<std::vector<std::uint8_t>> SessionOf(const std::function<void()>& first,
                                                 const std::function<void()>& draw,
                                                 Connection* const hovers[3]) {
  std::vector<std::vector<std::uint8_t>> screens;
  const double x = originX;
  InitGraph();
  hoverConnection = hovers[0];
  first();
  screens.push_back(Screen());
  hoverConnection = hovers[1];
  draw();
  screens.push_back(Screen());
  SetColor(13);
  Line(200, 40, 260, 300);
  SetFillStyle(SolidFill, 3);
  Bar(400, 100, 450, 140);
  OutTextXY(300, 200, "12");
  draw();
  screens.push_back(Screen());
  draw();
  screens.push_back(Screen());
  originX = x + 1;
  draw();
  screens.push_back(Screen());
  hoverConnection = hovers[2];
  draw();
  screens.push_back(Screen());
  originX = x;
  return screens;
}

// Drawn by DrawConnections (fast) or by the straightforward drawing.
std::vector<std::vector<std::uint8_t>> Session(bool fast, Connection* const hovers[3]) {
  auto draw = [fast] { fast ? DrawConnections(currentBoard) : RefConnections(); };
  return SessionOf(draw, draw, hovers);
}

TEST_P(LayerWaysTest, EveryScreenOfASessionEqualsTheStraightforwardDrawing) {
  std::mt19937 rng(5150);
  MakeMixedBoard(rng);
  const int zooms[] = {100, 110, 190, 400, 990};
  for (int round = 0; round < 20; ++round) {
    ResetView();
    zoom = static_cast<std::uint16_t>(zooms[round % 5]);
    originX = round % 2 == 0 ? 0.0 : std::uniform_real_distribution<double>(-350, 350)(rng);
    originY = round % 2 == 0 ? 0.0 : std::uniform_real_distribution<double>(-200, 200)(rng);
    if (round % 7 == 3) MarkNet(currentBoard, AnyConnection(rng));
    Connection* const hovers[3] = {round % 4 == 0 ? nullptr : AnyConnection(rng),
                                   AnyConnection(rng),
                                   round % 3 == 0 ? nullptr : AnyConnection(rng)};
    const auto fast = Session(true, hovers);
    const auto reference = Session(false, hovers);
    for (std::size_t step = 0; step < fast.size(); ++step) {
      ASSERT_EQ(fast[step], reference[step]) << "round " << round << ", step " << step;
    }
  }
}

std::string WayName(const ::testing::TestParamInfo<std::tuple<LayerWay, int>>& info) {
  static const char* const kNames[] = {"Chosen", "PaintedFromList", "PaintedFromIndex", "Taken",
                                       "PaintedThenTaken"};
  const int bands = std::get<1>(info.param);
  return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) +
         (bands == 0 ? "" : "_" + std::to_string(bands) + "Bands");
}

// Bands: 0 as chosen by the work, 1, a few (3: not dividing the rows
// evenly), one per thread, and more than the area has rows.
INSTANTIATE_TEST_SUITE_P(
    Ways, LayerWaysTest,
    ::testing::Combine(::testing::Values(LayerWay::Chosen, LayerWay::PaintedFromList,
                                         LayerWay::PaintedFromIndex, LayerWay::Taken,
                                         LayerWay::PaintedThenTaken),
                       ::testing::Values(0, 1, 3, 8, 400)),
    WayName);

}  // namespace

namespace {

// ------------------------------------------------------- the copper view

// The copper view's straightforward drawing: every shape in drawing order,
// bottom up (tracks in list order, pads, holes, mask openings, the edge),
// each painting the pixels that it covers at least half of as the PNG's
// smoothing reckons it, drawn alone in white on black; the mask openings as
// the pixels within half a pixel of their circle, the edge by the clipped
// world lines. 0xFF where no shape painted.
constexpr int kAreaWidth = 621;
constexpr int kAreaRows = 341;

class CopperPainter {
 public:
  CopperPainter() : area_(static_cast<std::size_t>(kAreaWidth) * kAreaRows, 0xFF) {}

  // x, y in pixels of the screen (unrounded); r the reach beyond them.
  static bool Near(double x1, double y1, double x2, double y2, double r) {
    return std::max(x1, x2) + r + 3 >= 10 && std::min(x1, x2) - r - 3 <= 631 &&
           std::max(y1, y2) + r + 3 >= 10 && std::min(y1, y2) - r - 3 <= 351;
  }
  void Stroke(double x1, double y1, double x2, double y2, double h, std::uint8_t colour) {
    if (!Near(x1, y1, x2, y2, h)) return;
    Canvas canvas;
    canvas.width = kAreaWidth;
    BeginBand(canvas, 10, kAreaRows, 0);
    ContinueRun(canvas, 0, 15);
    DrawCapsule(canvas, {x1 - 10, y1}, {x2 - 10, y2}, h, 15);
    EndRun(canvas);
    for (std::size_t i = 0; i < area_.size(); ++i) {
      if (canvas.rgb[3 * i] >= 128) area_[i] = colour;
    }
  }
  void Circle(double x, double y, double radius, std::uint8_t colour) {
    for (int row = 10; row <= 350; ++row) {
      for (int column = 10; column <= 630; ++column) {
        const double d = std::hypot(column + 0.5 - x, row + 0.5 - y);
        if (std::fabs(d - radius) <= 0.5) At(column, row) = colour;
      }
    }
  }
  std::uint8_t& At(int column, int row) {
    return area_[static_cast<std::size_t>(row - 10) * kAreaWidth + column - 10];
  }

 private:
  std::vector<std::uint8_t> area_;
};

double RefPixelX(double x) { return (x - originX) * Scale() + centreX + 0.5; }
double RefPixelY(double y) { return (y - originY) * Scale() + centreY + 0.5; }

bool RefIsPad(const Board& b, const Point& p) {
  return b.fab.pads == PadRule::All || (b.fab.pads == PadRule::Ends && p.refCount != 2) ||
         (b.fab.pads == PadRule::Marked && p.markedPad);
}

void RefCopper(CopperPainter& painter) {
  const Board& b = *currentBoard;
  const double perUnit = Scale() / static_cast<double>(b.fab.unitPm);
  const double track = b.fab.trackPm * perUnit / 2, pad = b.fab.padPm * perUnit / 2;
  const double hole = b.fab.drillPm * perUnit / 2;
  const double mask = (b.fab.padPm + 2 * b.fab.maskPm) * perUnit / 2;
  for (const Connection* c = b.connections; c != nullptr; c = c->next) {
    const std::uint8_t colour = c == hoverConnection ? 15 : c->netMark == 1 ? 14 : 6;
    painter.Stroke(RefPixelX(c->pointA->x), RefPixelY(c->pointA->y), RefPixelX(c->pointB->x),
                   RefPixelY(c->pointB->y), track, colour);
  }
  for (const auto& [radius, colour] : {std::pair{pad, 6}, std::pair{hole, 0}}) {
    for (const Point* p = b.points; p != nullptr; p = p->next) {
      if (!RefIsPad(b, *p)) continue;
      const double x = RefPixelX(p->x), y = RefPixelY(p->y);
      painter.Stroke(x, y, x, y, radius, static_cast<std::uint8_t>(colour));
    }
  }
  for (const Point* p = b.points; p != nullptr; p = p->next) {
    const double x = RefPixelX(p->x), y = RefPixelY(p->y);
    if (RefIsPad(b, *p) && CopperPainter::Near(x, y, x, y, mask)) painter.Circle(x, y, mask, 2);
  }
  // The edge by the clipped world lines, on a screen of its own.
  InitGraph();
  SetColor(15);
  const BoardEdge edge = FindBoardEdge(b, b.fab);
  for (const EdgeRing& o : edge.rings) {
    const WorldXY* v = VerticesOf(edge, o);
    for (std::size_t i = 0; i < o.count; ++i) {
      const WorldXY& from = v[i];
      const WorldXY& to = v[(i + 1) % o.count];
      RefWorldLine(from.x, from.y, to.x, to.y);
    }
  }
  for (int row = 10; row <= 350; ++row) {
    for (int column = 10; column <= 630; ++column) {
      if (GetPixel(column, row) == 15) painter.At(column, row) = 3;
    }
  }
}

// The whole screen of the copper view, drawn straightforwardly: background,
// grid, the outlines other than the edge, the copper, markers, cross, frame.
std::vector<std::uint8_t> RefCopperScreen() {
  CopperPainter painter;
  RefCopper(painter);
  InitGraph();
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
  DrawGrid();
  const BoardEdge edge = FindBoardEdge(*currentBoard, currentBoard->fab);
  SetLineStyle(DashedLn, 0xFFFE, 1);
  for (Outline* o = currentBoard->outlines; o != nullptr; o = o->next) {
    bool isEdge = false;
    for (const EdgeRing& e : edge.rings) isEdge |= e.outline == o;
    if (isEdge) continue;
    SetColor(o->group == currentGroup ? 11 : 1);
    DrawOutline(o);
  }
  SetLineStyle(SolidLn, 0xFFFE, 1);
  for (int row = 10; row <= 350; ++row) {
    for (int column = 10; column <= 630; ++column) {
      if (painter.At(column, row) != 0xFF) {
        SetColor(painter.At(column, row));
        Line(column, row, column, row);
      }
    }
  }
  DrawPoints();  // the markers of the normal view, over the copper
  DrawCrossAndFrame();
  return Screen();
}

class CopperEquivalenceTest : public ScreenTest {
 protected:
  void TearDown() override {
    copperView = false;
    ScreenTest::TearDown();
  }

  // A random board around the view with random settings: twins, loops,
  // marks, marked pads, points far out, a chain of short tracks in the
  // view, and sometimes an edge group with outlines of which some enclose
  // nothing. The view is chosen first.
  void MakeRandomCopperBoard(std::mt19937& rng) {
    FreeAllBoardsQuietly();
    ForgetCopperLayer();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    std::uniform_real_distribution<double> near(-350, 350);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Point*> points;
    for (int i = 0; i < 90; ++i) {
      Point* p = nullptr;
      // Some far out, some far beside the view at its height, where tracks
      // to them cross rows of the view far beside it.
      const int far = pick(rng);
      NewPoint(p, currentBoard, currentGroup, far < 2 ? near(rng) * 1e6 : near(rng),
               far == 0 ? near(rng) * 3e3 : near(rng) / 2, 0);
      p->markedPad = pick(rng) < 4;
      points.push_back(p);
    }
    std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
    for (int i = 0; i < 110; ++i) {
      Connection* c = nullptr;
      Point* a = points[any(rng)];
      Point* b = pick(rng) == 0 ? a : points[any(rng)];
      NewConnection(c, currentBoard, a, b);
      if (pick(rng) == 0) NewConnection(c, currentBoard, b, a);
      c->netMark = pick(rng) < 3 ? 1 : 0;
    }
    // A chain of short tracks near the middle: under the rule of ends only
    // its two last points are pads, and its tracks lie within them or not.
    Point* previous = nullptr;
    double x = originX + near(rng) / 4 / Scale(), y = originY + near(rng) / 8 / Scale();
    for (int i = 0; i < 8; ++i) {
      Point* p = nullptr;
      NewPoint(p, currentBoard, currentGroup, x, y, 0);
      p->markedPad = pick(rng) < 4;
      Connection* c = nullptr;
      if (previous != nullptr) NewConnection(c, currentBoard, previous, p);
      previous = p;
      x += std::uniform_real_distribution<double>(0.5, 40)(rng) / Scale();
      y += std::uniform_real_distribution<double>(-15, 15)(rng) / Scale();
    }
    FabSettings& fab = currentBoard->fab;
    fab.unitPm = pick(rng) < 5 ? 25'400'000 : 39'687'500;
    fab.trackPm = std::uniform_int_distribution<std::int64_t>(50, 1500)(rng) * 1'000'000;
    fab.padPm = std::uniform_int_distribution<std::int64_t>(500, 3000)(rng) * 1'000'000;
    fab.drillPm = fab.padPm / std::uniform_int_distribution<std::int64_t>(2, 5)(rng);
    fab.maskPm = std::uniform_int_distribution<std::int64_t>(0, 200)(rng) * 1'000'000;
    fab.edgeMarginPm = std::uniform_int_distribution<std::int64_t>(0, 3000)(rng) * 1'000'000;
    const PadRule rules[] = {PadRule::Ends, PadRule::All, PadRule::None, PadRule::Marked};
    fab.pads = rules[pick(rng) % 4];
    if (pick(rng) < 5) {
      Group* edgeGroup = nullptr;
      NewGroup(edgeGroup, currentBoard, nullptr);
      RenameGroup(currentBoard, edgeGroup, "Okraj");
      fab.edgeGroup = NameStr("Okraj");
      for (int k = 0; k < 3; ++k) {
        Outline* o = nullptr;
        NewOutline(o, currentBoard, pick(rng) < 8 ? edgeGroup : currentGroup);
        for (int v = pick(rng) % 5; v >= 0; --v) {
          OutlineVertex* vertex = nullptr;
          NewOutlineVertex(vertex, o, near(rng), near(rng) / 2);
        }
      }
    }
  }

  void RandomCopperView(std::mt19937& rng) {
    ResetView();
    const int zooms[] = {10, 40, 100, 110, 250, 990};
    zoom = static_cast<std::uint16_t>(zooms[std::uniform_int_distribution<int>(0, 5)(rng)]);
    originX = std::uniform_real_distribution<double>(-200, 200)(rng);
    originY = std::uniform_real_distribution<double>(-100, 100)(rng);
    gridOn = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    pointMarkerMode = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 2)(rng));
  }

  Connection* AnyConnection(std::mt19937& rng) {
    Connection* c = currentBoard->connections;
    for (int i = std::uniform_int_distribution<int>(0, 120)(rng); i > 0 && c->next != nullptr; --i)
      c = c->next;
    return std::uniform_int_distribution<int>(0, 4)(rng) == 0 ? nullptr : c;
  }
};

// The copper view's full redraw gives the straightforward drawing's screen.
TEST_F(CopperEquivalenceTest, TheCopperViewEqualsTheStraightforwardDrawing) {
  std::mt19937 rng(2718);
#ifdef CUPREX_INVARIANTS
  constexpr int kRounds = 8;
#else
  constexpr int kRounds = 24;
#endif
  for (int round = 0; round < kRounds; ++round) {
    RandomCopperView(rng);
    MakeRandomCopperBoard(rng);
    hoverConnection = AnyConnection(rng);
    hoverPoint = currentBoard->points;
    copperView = true;
    InitGraph();
    RedrawBoard();
    const std::vector<std::uint8_t> fast = Screen();
    const std::vector<std::uint8_t> reference = RefCopperScreen();
    std::size_t first = 0, count = 0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
      if (fast[i] == reference[i]) continue;
      if (count++ == 0) first = i;
    }
    ASSERT_EQ(count, 0u) << "round " << round << ": the first at " << first % kScreenWidth << ","
                         << first / kScreenWidth << ", " << int(fast[first]) << " for "
                         << int(reference[first]);
  }
}

// A session of passes in the copper view, drawn with its shortcuts (the
// record kept, the hover recoloured, what was drawn over put back) and with
// a record made afresh for every drawing: the screen after each step.
std::vector<std::vector<std::uint8_t>> CopperSession(bool fast, Connection* const hovers[3],
                                                     Point* moved) {
  auto draw = [fast] {
    if (!fast) ForgetCopperLayer();
    DrawCopperHighlight();
  };
  auto full = [] {
    ForgetCopperLayer();
    RedrawBoard();
  };
  std::vector<std::vector<std::uint8_t>> screens = SessionOf(full, draw, hovers);
  // A point moved, as a pass of a drag finds the board changed.
  const double x = moved->x;
  MovePoint(currentBoard, moved, x + 3, moved->y);
  draw();
  screens.push_back(Screen());
  MovePoint(currentBoard, moved, x, moved->y);
  return screens;
}

TEST_F(CopperEquivalenceTest, EveryScreenOfACopperSessionEqualsFreshDrawing) {
  std::mt19937 rng(31415);
  for (int round = 0; round < 16; ++round) {
    RandomCopperView(rng);
    MakeRandomCopperBoard(rng);
    copperView = true;
    Connection* const hovers[3] = {AnyConnection(rng), AnyConnection(rng), AnyConnection(rng)};
    Point* moved = currentBoard->points->next;
    const auto fast = CopperSession(true, hovers, moved);
    const auto reference = CopperSession(false, hovers, moved);
    for (std::size_t step = 0; step < fast.size(); ++step) {
      ASSERT_EQ(fast[step], reference[step]) << "round " << round << ", step " << step;
    }
  }
}

}  // namespace
