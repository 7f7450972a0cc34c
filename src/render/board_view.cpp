#include "render/board_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "edit/state.h"
#include "model/spatial_index.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "render/colours.h"
#include "render/connection_layer.h"
#include "render/copper_layer.h"
#include "render/findings_view.h"
#include "render/state.h"
#include "render/world_line.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

int ConnectionColour(const Board* board, const Connection* c) {
  return ConnectionColourOf(c, hoverConnection, board->connections);
}

int PointColour(const Point* p) {
  if (p == hoverPoint) return 10;
  return PlainPointColour(p);
}

bool InArea(double x, double y) {
  return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
}

}  // namespace

void ClearDrawingArea() {
  SetFillStyle(EmptyFill, 0);
  Bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
}

void RedrawBoard() {
  HideMouse();
  SetFillStyle(SolidFill, 0);
  Bar(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  DrawGrid();
  if (copperView) {
    DrawCopperBoard(currentBoard, currentGroup);
  } else {
    DrawOutlines(currentBoard, currentGroup);
    DrawConnections(currentBoard);
    DrawPoints();
    DrawFindings();
  }
  DrawCrossAndFrame();
  ShowMouse();
}

void DrawCopperBoard(Board* board, Group* group) {
  if (board != nullptr) {
    const ScreenMapping mapping = CurrentMapping();
    const std::vector<const Outline*>& edge = CopperEdgeOutlines(board, mapping);
    SetLineStyle(DashedLn, kLinePattern, 1);
    for (Outline* o = board->outlines; o != nullptr; o = o->next) {
      if (std::find(edge.begin(), edge.end(), o) != edge.end()) continue;
      SetColor(OutlineColour(o, group));
      DrawOutline(o);
    }
    SetLineStyle(SolidLn, kLinePattern, 1);
  }
  DrawCopperHighlight();
}

void DrawCopperHighlight() {
  DrawCopperLayer(currentBoard, CurrentMapping());
  if (pointMarkerMode != 0) DrawPoints();
  // The design check marks its findings over the board in both views.
  DrawFindings();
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

namespace {

bool Contains(const WorldBox& outer, const WorldBox& inner) {
  return outer.minX <= inner.minX && outer.maxX >= inner.maxX && outer.minY <= inner.minY &&
         outer.maxY >= inner.maxY;
}

// One connection, straight onto the screen when both ends are inside.
void DrawConnection(const Board* board, const Connection* c, const ScreenMapping& mapping,
                    const TwiceMapping& twice, std::uint8_t* screen) {
  const int colour = ConnectionColour(board, c);
  const Point& a = *c->pointA;
  const Point& b = *c->pointB;
  PixelSegment s;
  if (MapInside(twice, a.x, a.y, b.x, b.y, s)) {
    PutLineOnScreen(screen, s.x1, s.y1, s.x2, s.y2, static_cast<std::uint8_t>(colour));
  } else {
    SetColor(colour);
    DrawMappedLine(mapping, a.x, a.y, b.x, b.y);
  }
}

// The connections in view, each segment by the twin that is drawn last:
// the order of serials (falling) is the order of the list.
struct InView {
  std::vector<std::pair<std::uint32_t, Connection*>> connections;  // kept between passes
  std::size_t limit = 0;  // beyond this many the walk of the list is cheaper
};

void CollectInView(const IndexedSegment& segment, void* context) {
  InView& inView = *static_cast<InView*>(context);
  if (inView.connections.size() <= inView.limit) {
    inView.connections.emplace_back(segment.oldest->serial, segment.oldest);
  }
}

// Draws the connections of a view that shows only a part of the board; false
// (and nothing drawn) when so much of it is in view that the walk is cheaper.
bool DrawConnectionsInView(const Board* board, const ScreenMapping& mapping, const WorldBox& view,
                           std::uint8_t* screen) {
  static InView inView;
  inView.connections.clear();
  inView.limit = IndexedConnections(board) / 16;
  VisitSegments(board, view, CollectInView, &inView);
  if (inView.connections.size() > inView.limit) return false;
  std::sort(inView.connections.begin(), inView.connections.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  const TwiceMapping twice = Twice(mapping);
  for (const auto& entry : inView.connections)
    DrawConnection(board, entry.second, mapping, twice, screen);
  return true;
}

// Every connection of a board that lies wholly inside the drawing area. The
// pixel values are 9.5 or more, where adding a half and truncating rounds
// exactly as RoundHalfAway does (the sum crosses a power of two only when
// it is at least that power, and then the rounding of the sum cannot reach
// the next whole number).
void DrawAllInside(const Board* board, const ScreenMapping& m, std::uint8_t* screen) {
  const double s = m.scale;
  const double ox = m.originX;
  const double oy = m.originY;
  const double cx = m.centreX;
  const double cy = m.centreY;
  const Connection* const hover = hoverConnection;
  const Connection* const head = board->connections;
  for (const Connection* c = head; c != nullptr; c = c->next) {
    if (c->covered != 0) continue;
    const std::uint8_t colour = ConnectionColourOf(c, hover, head);
    const Point& a = *c->pointA;
    const Point& b = *c->pointB;
    PutLineOnScreen(screen, static_cast<int>(((a.x - ox) * s + cx) + 0.5),
                    static_cast<int>(((a.y - oy) * s + cy) + 0.5),
                    static_cast<int>(((b.x - ox) * s + cx) + 0.5),
                    static_cast<int>(((b.y - oy) * s + cy) + 0.5), colour);
  }
}

}  // namespace

namespace {

// In list order, later lines over earlier ones. A connection covered by an
// older twin (drawn later, on the same pixels) is left out; when the view
// shows only part of the board, only what is in view is looked at.
void DrawEveryConnection(Board* board, const ScreenMapping& mapping, std::uint8_t* screen) {
  const WorldBox view = VisibleWorld(mapping);
  if (BoardRoundsInside(board, mapping)) {
    DrawAllInside(board, mapping, screen);
  } else if (Contains(view, IndexedExtent(board)) ||
             !DrawConnectionsInView(board, mapping, view, screen)) {
    const TwiceMapping twice = Twice(mapping);
    for (Connection* c = board->connections; c != nullptr; c = c->next) {
      if (c->covered == 0) DrawConnection(board, c, mapping, twice, screen);
    }
  }
}

#ifdef CUPREX_INVARIANTS
// The record of the topmost connections draws what the lines themselves
// draw. The record draws first, as it would have, and the lines on a copy
// of the screen as it was; the screen is left as the record drew it.
void CheckLayer(Board* board, const ScreenMapping& mapping) {
  const std::uint8_t* const shown = ScreenPixels();
  const std::vector<std::uint8_t> before(shown, shown + kScreenWidth * kScreenHeight);
  DrawConnectionLayer(board, mapping);
  const std::vector<std::uint8_t> drawn(shown, shown + kScreenWidth * kScreenHeight);
  std::uint8_t* const screen = BeginLinesOnScreen();
  std::copy(before.begin(), before.end(), screen);
  DrawEveryConnection(board, mapping, screen);
  const bool same = std::equal(drawn.begin(), drawn.end(), screen);
  std::copy(drawn.begin(), drawn.end(), screen);
  ScreenBox checked{};
  TakeWrittenBox(checked);
  if (!same) {
    std::fprintf(stderr, "cuprex: invariant violated: the connection layer draws the lines\n");
    std::abort();
  }
}
#endif

}  // namespace

void DrawConnections(Board* board) {
  if (board == nullptr || board->connections == nullptr) {
    SetColor(15);
    return;
  }
  const ScreenMapping mapping = CurrentMapping();
  if (IndexedConnections(board) >= connectionLayerFrom) {
#ifdef CUPREX_INVARIANTS
    CheckLayer(board, mapping);
#else
    DrawConnectionLayer(board, mapping);
#endif
  } else {
    DrawEveryConnection(board, mapping, BeginLinesOnScreen());
  }
  // The colour of the last connection of the list stays set.
  SetColor(ConnectionColour(board, OldestConnection(board)));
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
  // A pad marked with V has a second square inside; no other marker changes.
  if (point->markedPad && currentBoard != nullptr && currentBoard->fab.pads == PadRule::Marked) {
    Rectangle(x - 3, y - 3, x + 3, y + 3);
  }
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
