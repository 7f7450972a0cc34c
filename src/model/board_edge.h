#pragma once
// Where the made board ends, in world coordinates: the closed outlines of
// the edge group (the group that the setting OKRAJ names), the one that
// encloses the most area the outer edge and the others cut-outs; or, with no
// edge group named, or none of its outlines enclosing an area, the rectangle
// around all copper (tracks at their width, pads at their diameter) grown by
// the edge margin (OKRAJNAVIC). The copper view draws it and the design
// check measures copper against it.

#include <cstddef>
#include <vector>

#include "model/records.h"

struct EdgeVertex {
  Float48 x;
  Float48 y;
};

struct EdgeOutline {
  const Outline* outline;  // of the edge group; null for the rectangle
  std::size_t first;       // its first vertex in BoardEdge::vertices
  std::size_t count;       // a closed polygon of these, in the outline's list order
};

struct BoardEdge {
  std::vector<EdgeVertex> vertices;  // of every outline of the edge
  // The outer edge first, then the cut-outs in the list order of the
  // board's outlines. Empty for a board with neither copper nor an edge of
  // its group.
  std::vector<EdgeOutline> outlines;
  bool ofGroup = false;  // from the edge group's outlines, not the rectangle
};

// The edge into `edge`, whose storage is used again (a drag finds it anew
// for every move).
void FindBoardEdge(const Board& board, BoardEdge& edge);
inline BoardEdge BoardEdgeOf(const Board& board) {
  BoardEdge edge;
  FindBoardEdge(board, edge);
  return edge;
}

inline const EdgeVertex* VerticesOf(const BoardEdge& edge, const EdgeOutline& outline) {
  return edge.vertices.data() + outline.first;
}

// The area a closed polygon encloses (positive whichever way round it runs).
double EnclosedArea(const EdgeVertex* vertices, std::size_t count);
