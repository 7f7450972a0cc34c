#include "model/board_edge.h"

#include <algorithm>
#include <cmath>

#include "model/pads.h"

namespace {

std::vector<EdgeVertex> VerticesOf(const Outline& outline) {
  std::vector<EdgeVertex> vertices;
  for (const OutlineVertex* v = outline.vertices; v != nullptr; v = v->next) {
    vertices.push_back({v->x, v->y});
  }
  return vertices;
}

bool OfEdgeGroup(const Outline& outline, const FabSettings& fab) {
  return outline.group != nullptr && outline.group->name.View() == fab.edgeGroup.View();
}

// The edge group's outlines that enclose an area, the largest first.
bool GroupEdge(const Board& board, BoardEdge& edge) {
  if (board.fab.edgeGroup.len == 0) return false;
  double largest = 0;
  for (const Outline* o = board.outlines; o != nullptr; o = o->next) {
    if (!OfEdgeGroup(*o, board.fab)) continue;
    EdgeOutline outline{o, VerticesOf(*o)};
    const double area = EnclosedArea(outline.vertices);
    if (!(area > 0 && std::isfinite(area))) continue;
    edge.outlines.push_back(std::move(outline));
    // The first of equal areas stays the outer edge.
    if (area > largest) {
      largest = area;
      std::rotate(edge.outlines.begin(), edge.outlines.end() - 1, edge.outlines.end());
    }
  }
  edge.ofGroup = !edge.outlines.empty();
  return edge.ofGroup;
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
  edge.outlines.push_back({nullptr, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
}

}  // namespace

double EnclosedArea(const std::vector<EdgeVertex>& vertices) {
  if (vertices.size() < 3) return 0;
  double twice = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const EdgeVertex& a = vertices[i];
    const EdgeVertex& b = vertices[(i + 1) % vertices.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

BoardEdge BoardEdgeOf(const Board& board) {
  BoardEdge edge;
  if (!GroupEdge(board, edge)) MarginRectangle(board, edge);
  return edge;
}
