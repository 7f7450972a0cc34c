// The per-pass drawing and hit tests take shortcuts (early rejection of
// segments and elements out of reach, no walk of the point list in marker
// mode 1). Here they are compared with the straightforward versions on
// random boards and views, pixel for pixel and result for result.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "edit/foot_point.h"
#include "edit/hit_test.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "render/board_view.h"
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

class PassEquivalenceTest : public ScreenTest {
 protected:
  // A random board around the view, some of it far outside, with marks.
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
      const double x = std::round(isFar ? far(rng) : near(rng));
      const double y = std::round(isFar ? far(rng) : near(rng) / 2);
      NewPoint(p, currentBoard, currentGroup, x, y, 0);
      if (pick(rng) < 2) p->danglingMark = 4;
      points.push_back(p);
    }
    std::uniform_int_distribution<std::size_t> anyPoint(0, points.size() - 1);
    for (int i = 0; i < 600; ++i) {
      Connection* c = nullptr;
      NewConnection(c, currentBoard, points[anyPoint(rng)], points[anyPoint(rng)]);
      c->netMark = pick(rng) < 3 ? 1 : 0;
    }
  }

  void RandomView(std::mt19937& rng) {
    ResetView();
    const int zooms[] = {10, 30, 100, 110, 250, 990};
    zoom = static_cast<std::uint16_t>(zooms[std::uniform_int_distribution<int>(0, 5)(rng)]);
    originX = std::uniform_real_distribution<double>(-200, 200)(rng);
    originY = std::uniform_real_distribution<double>(-200, 200)(rng);
    gridOn = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
  }
};

std::vector<std::uint8_t> Screen() {
  return std::vector<std::uint8_t>(ScreenPixels(), ScreenPixels() + kScreenWidth * kScreenHeight);
}

TEST_F(PassEquivalenceTest, DrawingEqualsTheStraightforwardDrawing) {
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

TEST_F(PassEquivalenceTest, HitTestsEqualTheStraightforwardScans) {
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

}  // namespace
