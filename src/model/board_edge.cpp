/*
 * Builds the board's edge as rings of vertices, trying the edge group's outlines first and a
 * rectangle around the copper second. FindBoardEdge hands each matching outline to AddRing, which
 * keeps it only if it encloses something, then PutOuterFirst moves the largest ring to the front.
 * AddRectangle runs only when no ring was kept. The rings share one vertex vector and refer to it
 * by index, so its growth leaves them valid.
 */
#include "model/board_edge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pads.h"

namespace {

void AddRing(BoardEdge& edge, const Outline& outline) {
  EdgeRing ring{edge.vertices.size(), 0, &outline};
  for (const OutlineVertex* v = outline.vertices; v != nullptr; v = v->next) {
    edge.vertices.push_back({v->x, v->y});
    ++ring.count;
  }
  // The finite test is needed besides the area: a NaN area fails the comparison, but an infinite
  // one passes it.
  if (ring.count >= 3 && EnclosedArea(edge, ring) > 0 &&
      std::all_of(edge.vertices.begin() + static_cast<std::ptrdiff_t>(ring.first),
                  edge.vertices.end(),
                  [](const WorldXY& v) { return std::isfinite(v.x) && std::isfinite(v.y); })) {
    edge.rings.push_back(ring);
    return;
  }
  // Takes back a rejected outline's vertices, which had to be appended first for EnclosedArea to
  // read them.
  edge.vertices.resize(ring.first);
}

// The largest ring first; the others keep their order.
void PutOuterFirst(BoardEdge& edge) {
  std::size_t outer = 0;
  for (std::size_t i = 1; i < edge.rings.size(); ++i) {
    if (EnclosedArea(edge, edge.rings[i]) > EnclosedArea(edge, edge.rings[outer])) {
      outer = i;
    }
  }
  // Rings A B C D with outer = 2 become C A B D. The list must not be empty, or the range would
  // end past it.
  std::rotate(edge.rings.begin(), edge.rings.begin() + static_cast<std::ptrdiff_t>(outer),
              edge.rings.begin() + static_cast<std::ptrdiff_t>(outer) + 1);
}

struct WorldBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  void Cover(double x, double y, double radius) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The first point sets the box outright; widening the zero defaults instead would pull the
    // origin into it.
    if (!any) {
      *this = {x - radius, y - radius, x + radius, y + radius, true};
      return;
    }
    left = std::min(left, x - radius);
    top = std::min(top, y - radius);
    right = std::max(right, x + radius);
    bottom = std::max(bottom, y + radius);
  }
};

// A length of the settings in world units.
double InUnits(std::int64_t pm, const FabSettings& settings) {
  return static_cast<double>(pm) / static_cast<double>(settings.unitPm);
}

// A straight track reaches its extremes at its ends, so covering both by half the width is enough.
// A lone pad at (10, 10), 2 units across, with a margin of 3 gives a square from 6 to 14.
void AddRectangle(BoardEdge& edge, const Board& board, const FabSettings& settings) {
  WorldBox box;
  const double track = InUnits(settings.trackPm, settings) / 2;
  const double pad = InUnits(settings.padPm, settings) / 2;
  for (const Connection* c = board.connections; c != nullptr; c = c->next) {
    box.Cover(c->pointA->x, c->pointA->y, track);
    box.Cover(c->pointB->x, c->pointB->y, track);
  }
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (IsPad(*p, settings.pads)) box.Cover(p->x, p->y, pad);
  }
  if (!box.any) return;
  const double margin = InUnits(settings.edgeMarginPm, settings);
  const double l = box.left - margin, t = box.top - margin;
  const double r = box.right + margin, b = box.bottom + margin;
  edge.vertices.insert(edge.vertices.end(), {{l, t}, {r, t}, {r, b}, {l, b}});
  // The ring starts at vertex 0, so the vertex list must be empty on entry.
  edge.rings.push_back({0, 4, nullptr});
}

}  // namespace

bool IsEdgeOutline(const Outline& outline, const FabSettings& settings) {
  return settings.edgeGroup.len != 0 && outline.group != nullptr &&
         outline.group->name.View() == settings.edgeGroup.View();
}

// Shoelace sum; the modulo closes the ring from its last vertex to its first. For (0,0), (4,0),
// (4,3), (0,3) the terms 0 + 12 + 12 + 0 give 24, so the area is 12.
double EnclosedArea(const BoardEdge& edge, const EdgeRing& ring) {
  double twice = 0;
  for (std::size_t i = 0; i < ring.count; ++i) {
    const WorldXY& p = edge.vertices[ring.first + i];
    const WorldXY& q = edge.vertices[ring.first + (i + 1) % ring.count];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

void FindBoardEdge(const Board& board, const FabSettings& settings, BoardEdge& edge) {
  edge.vertices.clear();
  edge.rings.clear();
  edge.fromGroup = false;
  for (const Outline* o = board.outlines; o != nullptr; o = o->next) {
    if (IsEdgeOutline(*o, settings)) AddRing(edge, *o);
  }
  if (!edge.rings.empty()) {
    edge.fromGroup = true;
    PutOuterFirst(edge);
    return;
  }
  edge.vertices.clear();
  AddRectangle(edge, board, settings);
}

BoardEdge FindBoardEdge(const Board& board, const FabSettings& settings) {
  BoardEdge edge;
  FindBoardEdge(board, settings, edge);
  return edge;
}
