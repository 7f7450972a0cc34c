#include "model/board_edge.h"

#include <algorithm>
#include <cmath>

#include "model/pads.h"

namespace {

bool OfEdgeGroup(const Outline& outline, const FabSettings& fab) {
  return outline.group != nullptr && outline.group->name.View() == fab.edgeGroup.View();
}

// The edge group's outlines that enclose an area, the largest first (of
// equal ones the first in the list).
bool GroupEdge(const Board& board, BoardEdge& edge) {
  if (board.fab.edgeGroup.len == 0) return false;
  double largest = 0;
  for (const Outline* o = board.outlines; o != nullptr; o = o->next) {
    if (!OfEdgeGroup(*o, board.fab)) continue;
    EdgeOutline outline{o, edge.vertices.size(), 0};
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
      edge.vertices.push_back({v->x, v->y});
      ++outline.count;
    }
    const double area = EnclosedArea(VerticesOf(edge, outline), outline.count);
    if (!(area > 0 && std::isfinite(area))) {
      edge.vertices.resize(outline.first);
      continue;
    }
    edge.outlines.push_back(outline);
    if (area > largest) {
      largest = area;
      std::rotate(edge.outlines.begin(), edge.outlines.end() - 1, edge.outlines.end());
    }
  }
  return !edge.outlines.empty();
}

struct Extent {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  void Cover(Float48 x, Float48 y, double radius) {
    if (!any) {
      minX = x - radius, minY = y - radius, maxX = x + radius, maxY = y + radius;
      any = true;
      return;
    }
    minX = std::min(minX, x - radius);
    minY = std::min(minY, y - radius);
    maxX = std::max(maxX, x + radius);
    maxY = std::max(maxY, y + radius);
  }
};

void MarginRectangle(const Board& board, BoardEdge& edge) {
  const FabSettings& fab = board.fab;
  const double unit = static_cast<double>(fab.unitPm);
  const double track = static_cast<double>(fab.trackPm) / unit / 2;
  const double pad = static_cast<double>(fab.padPm) / unit / 2;
  Extent copper;
  for (const Connection* c = board.connections; c != nullptr; c = c->next) {
    copper.Cover(c->pointA->x, c->pointA->y, track);
    copper.Cover(c->pointB->x, c->pointB->y, track);
  }
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (IsPad(*p, fab.pads)) copper.Cover(p->x, p->y, pad);
  }
  if (!copper.any) return;
  const double margin = static_cast<double>(fab.edgeMarginPm) / unit;
  const double left = copper.minX - margin, right = copper.maxX + margin;
  const double top = copper.minY - margin, bottom = copper.maxY + margin;
  edge.vertices.insert(edge.vertices.end(),
                       {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  edge.outlines.push_back({nullptr, 0, 4});
}

}  // namespace

double EnclosedArea(const EdgeVertex* vertices, std::size_t count) {
  if (count < 3) return 0;
  double twice = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const EdgeVertex& a = vertices[i];
    const EdgeVertex& b = vertices[(i + 1) % count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

void FindBoardEdge(const Board& board, BoardEdge& edge) {
  edge.vertices.clear();
  edge.outlines.clear();
  edge.ofGroup = GroupEdge(board, edge);
  if (!edge.ofGroup) {
    edge.vertices.clear();
    edge.outlines.clear();
    MarginRectangle(board, edge);
  }
}
