#include "render/board_view.h"

#include <string>

#include "edit/state.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "render/state.h"
#include "render/world_line.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

constexpr unsigned kLinePattern = 0xFFFE;

// Colours by condition, first matching row wins.
int ConnectionColour(const Board* board, const Connection* c) {
  if (c == hoverConnection) return c->netMark == 1 ? 14 : 15;
  return PlainConnectionColour(board, c);
}

int PointColour(const Point* p) {
  if (p == hoverPoint) return 10;
  return PlainPointColour(p);
}

bool InArea(double x, double y) {
  return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
}

}  // namespace

int PlainConnectionColour(const Board* board, const Connection* c) {
  if (c == board->connections) return 12;
  if (c->netMark == 1) return 6;
  return 7;
}

int PlainPointColour(const Point* p) {
  // Points that E found with a single connection stay visible while they
  // still have just that one.
  if (p->danglingMark == 4 && p->refCount == 1) return 13;
  return 2;
}

int OutlineColour(const Outline* outline, const Group* group) {
  return outline->group == group ? 11 : 1;
}

void ClearDrawingArea() {
  SetFillStyle(EmptyFill, 0);
  Bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
}

void RedrawBoard() {
  HideMouse();
  SetFillStyle(SolidFill, 0);
  Bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  DrawGrid();
  DrawOutlines(currentBoard, currentGroup);
  DrawConnections(currentBoard);
  DrawPoints();
  DrawCrossAndFrame();
  ShowMouse();
}

void DrawGrid() {
  if (!gridOn) return;
  SetColor(8);
  const double g = gridSize;
  const double xLimit = ScreenToWorldX(kAreaRight);
  for (double x = RoundHalfAway(ScreenToWorldX(kAreaLeft) / g) * g; x < xLimit; x += g) {
    const WidePixel cx = WorldToScreen(x, originX, centreX);
    if (cx > kAreaLeft && cx < kAreaRight) {
      Line(static_cast<int>(cx), kAreaTop, static_cast<int>(cx), kAreaBottom);
    }
  }
  const double yLimit = ScreenToWorldY(kAreaBottom);
  for (double y = RoundHalfAway(ScreenToWorldY(kAreaTop) / g) * g; y < yLimit; y += g) {
    const WidePixel ry = WorldToScreen(y, originY, centreY);
    if (ry > kAreaTop && ry < kAreaBottom) {
      Line(kAreaLeft, static_cast<int>(ry), kAreaRight, static_cast<int>(ry));
    }
  }
}

void DrawOutlines(Board* board, Group* group) {
  if (board == nullptr) return;
  SetLineStyle(DashedLn, kLinePattern, 1);
  for (Outline* o = board->outlines; o != nullptr; o = o->next) {
    SetColor(OutlineColour(o, group));
    DrawOutline(o);
  }
  SetLineStyle(SolidLn, kLinePattern, 1);
}

void DrawOutline(Outline* outline) {
  if (outline == nullptr || outline->vertices == nullptr) return;
  const ScreenMapping mapping = CurrentMapping();
  OutlineVertex* v = outline->vertices;
  for (; v->next != nullptr; v = v->next) {
    DrawMappedLine(mapping, v->x, v->y, v->next->x, v->next->y);
  }
  DrawMappedLine(mapping, v->x, v->y, outline->vertices->x, outline->vertices->y);
}

void DrawConnections(Board* board) {
  if (board == nullptr) return;
  SetColor(15);
  const ScreenMapping mapping = CurrentMapping();
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    SetColor(ConnectionColour(board, c));
    DrawMappedLine(mapping, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y);
  }
}

void DrawPoints() {
  if (currentBoard == nullptr) return;
  SetColor(10);
  if (pointMarkerMode == 2) {
    for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
      SetColor(PointColour(p));
      DrawPointMarker(p);
    }
  } else if (pointMarkerMode == 1 && hoverPoint != nullptr) {
    // Only the hovered point has a marker in this mode; nothing else on the
    // list would be drawn, so it is not walked.
    SetColor(PointColour(hoverPoint));
    DrawPointMarker(hoverPoint);
  }
}

void DrawPointMarker(Point* point) {
  const WidePixel px = WorldToScreen(point->x, originX, centreX);
  const WidePixel py = WorldToScreen(point->y, originY, centreY);
  if (!InArea(px - 5, py - 5) || !InArea(px + 5, py + 5)) return;
  const int x = static_cast<int>(px);
  const int y = static_cast<int>(py);
  Rectangle(x - 5, y - 5, x + 5, y + 5);
  if (x + 15 <= kAreaRight && y + 15 <= kAreaBottom) {
    OutTextXY(x + 5, y + 5, std::to_string(point->refCount));
  }
}

void DrawCrossAndFrame() {
  SetColor(7);
  Line(centreX - 30, centreY, centreX - 10, centreY);
  Line(centreX + 10, centreY, centreX + 30, centreY);
  Line(centreX, centreY - 30, centreX, centreY - 10);
  Line(centreX, centreY + 10, centreX, centreY + 30);
  Rectangle(kAreaLeft - 1, kAreaTop - 1, kAreaRight + 1, kAreaBottom + 1);
}
