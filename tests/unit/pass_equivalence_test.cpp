// The per-pass drawing and hit tests take shortcuts (early rejection of
// segments and elements out of reach, no walk of the point list in marker
// mode 1, and on big boards the record of the topmost connections and the
// table of lines). Here they are compared with the straightforward versions
// on random boards and views, pixel for pixel and result for result, once
// the way of ordinary boards and once the way of big ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "edit/foot_point.h"
#include "edit/hit_test.h"
#include "edit/net_marking.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/spatial_index.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "render/board_view.h"
#include "render/connection_layer.h"
#include "render/state.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// ------------------------------------------------ straightforward versions

double Scale() { return zoom / 100.0; }

double RefToScreen(double v, double o, int c) { return std::round((v - o) * Scale() + c); }

void RefClip(double ax, double ay, double bx, double by, double& px, double& py, double x1,
             double y1, double x2, double y2) {
  const double ex = bx - ax, ey = by - ay, dx = x2 - x1, dy = y2 - y1;
  const double det = ey * dx - ex * dy;
  const double t = det == 0 ? 2 : ((y1 - ay) * ex - (x1 - ax) * ey) / det;
  if (t < 0 || t > 1) return;
  const double nx = std::round(x1 + t * dx), ny = std::round(y1 + t * dy);
  px = nx;
  py = ny;
}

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
  const bool inside = x1 >= 10 && x1 <= 630 && x2 >= 10 && x2 <= 630 && y1 >= 10 && y1 <= 350 &&
                      y2 >= 10 && y2 <= 350;
  if (inside) Line(int(x1), int(y1), int(x2), int(y2));
}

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

void RefPoints() {
  for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
    int colour = 2;
    if (p == hoverPoint) {
      colour = 10;
    } else if (p->danglingMark == 4 && p->refCount == 1) {
      colour = 13;
    }
    SetColor(colour);
    if (pointMarkerMode == 2 || (pointMarkerMode == 1 && p == hoverPoint)) {
      const double px = RefToScreen(p->x, originX, centreX);
      const double py = RefToScreen(p->y, originY, centreY);
      if (px - 5 < 10 || px + 5 > 630 || py - 5 < 10 || py + 5 > 350) continue;
      Rectangle(int(px) - 5, int(py) - 5, int(px) + 5, int(py) + 5);
      if (px + 15 <= 630 && py + 15 <= 350) {
        OutTextXY(int(px) + 5, int(py) + 5, std::to_string(p->refCount));
      }
    }
  }
}

Point* RefNearestPoint(int column, int row) {
  const double wx = originX + (column - centreX) / Scale();
  const double wy = originY + (row - centreY) / Scale();
  double best = pointPickRadius / Scale();
  Point* result = nullptr;
  for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
    const double d = std::round(std::sqrt((p->y - wy) * (p->y - wy) + (p->x - wx) * (p->x - wx)));
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

Connection* RefNearestConnection(int column, int row) {
  const double wx = originX + (column - centreX) / Scale();
  const double wy = originY + (row - centreY) / Scale();
  double best = connectionPickRadius / Scale();
  Connection* result = nullptr;
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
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
    FreeAllBoardsQuietly();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    std::uniform_real_distribution<double> near(-400, 400);
    std::uniform_real_distribution<double> far(-1e6, 1e6);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Point*> points;
    for (int i = 0; i < 300; ++i) {
      Point* p = nullptr;
      const bool isFar = pick(rng) == 0;
      double x = std::round(isFar ? far(rng) : near(rng));
      double y = std::round(isFar ? far(rng) : near(rng) / 2);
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
        a = pick(rng) < 7 ? twin->pointA : twin->pointB;
        b = a == twin->pointA ? twin->pointB : twin->pointA;
      }
      NewConnection(c, currentBoard, a, b);
      c->netMark = pick(rng) < 3 ? 1 : 0;
      connections.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
      Point* p = points[anyPoint(rng)];
      MovePoint(currentBoard, p, std::round(near(rng)), std::round(near(rng) / 2));
    }
    for (int i = 0; i < 60; ++i) {
      const std::size_t k =
          std::uniform_int_distribution<std::size_t>(0, connections.size() - 1)(rng);
      RemoveConnection(connections[k], currentBoard);
      connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (Point* p = currentBoard->points; p != nullptr;) {
      Point* next = p->next;
      if (p->refCount == 0 && pick(rng) < 5) DeletePoint(p, currentBoard);
      p = next;
    }
    ASSERT_EQ(IndexFault(currentBoard), nullptr);
  }

  void RandomView(std::mt19937& rng) {
    ResetView();
    const int zooms[] = {10, 30, 100, 110, 250, 990};
    zoom = static_cast<std::uint16_t>(zooms[std::uniform_int_distribution<int>(0, 5)(rng)]);
    originX = std::uniform_real_distribution<double>(-200, 200)(rng);
    originY = std::uniform_real_distribution<double>(-200, 200)(rng);
    gridOn = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
  }

 private:
  std::size_t layerFromBefore_ = connectionLayerFrom;
  std::size_t tableFromBefore_ = lineTableFrom;
};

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
  for (int i = 0; i < kWide * kHigh; ++i) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, (i % kWide - kWide / 2) * 5.0,
             (i / kWide - kHigh / 2) * 5.0 + (pick(rng) == 0 ? 2.5 : 0.0), 0);
    points.push_back(p);
  }
  std::vector<Connection*> connections;
  for (int i = 0; i < kWide * kHigh; ++i) {
    for (int step : {1, kWide, kWide + 1}) {
      if (i + step >= kWide * kHigh || pick(rng) < 3) continue;
      Connection* c = nullptr;
      Point* a = points[static_cast<std::size_t>(i)];
      Point* b = points[static_cast<std::size_t>(i + step)];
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
      if (i % 2 == 1) MovePoint(currentBoard, points[any(rng)], originX + i, originY - i);
      hoverConnection = NearestConnection(currentBoard, x, y);
      ASSERT_EQ(hoverConnection, RefNearestConnection(x, y)) << "round " << round;
      const auto [fast, reference] = ConnectionsBothWays();
      ASSERT_EQ(fast, reference) << "round " << round << ", at " << x << "," << y;
    }
  }
}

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
// equals the one the straightforward drawing gives.
class LayerWaysTest : public ScreenTest, public ::testing::WithParamInterface<LayerWay> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    connectionLayerFrom = 0;
    layerWay = GetParam();
  }
  void TearDown() override {
    layerWay = LayerWay::Chosen;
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

// One session, drawn by DrawConnections (fast) or by the straightforward
// drawing: the screen after each step.
std::vector<std::vector<std::uint8_t>> Session(bool fast, Connection* const hovers[3]) {
  auto draw = [fast] { fast ? DrawConnections(currentBoard) : RefConnections(); };
  std::vector<std::vector<std::uint8_t>> screens;
  const double x = originX;
  InitGraph();
  hoverConnection = hovers[0];
  draw();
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

std::string WayName(const ::testing::TestParamInfo<LayerWay>& info) {
  static const char* const kNames[] = {"Chosen", "PaintedFromList", "PaintedFromIndex", "Taken",
                                       "PaintedThenTaken"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, LayerWaysTest,
                         ::testing::Values(LayerWay::Chosen, LayerWay::PaintedFromList,
                                           LayerWay::PaintedFromIndex, LayerWay::Taken,
                                           LayerWay::PaintedThenTaken),
                         WayName);

}  // namespace
