#pragma once
// Where the made board ends, in world coordinates: the closed outlines of
// the edge group (the group that the setting OKRAJ names), the one that
// encloses the most area the outer edge and the others cut-outs; or, with no
// edge group named, or none of its outlines enclosing an area, the rectangle
// around all copper (tracks at their width, pads at their diameter) grown by
// the edge margin (OKRAJNAVIC). The copper view draws it and the design
// check measures copper against it.

#include <vector>

#include "model/records.h"

struct EdgeVertex {
  Float48 x;
  Float48 y;
};

struct EdgeOutline {
  const Outline* outline;            // of the edge group; null for the rectangle
  std::vector<EdgeVertex> vertices;  // a closed polygon, in the outline's list order
};

struct BoardEdge {
  // The outer edge first, then the cut-outs in the list order of the
  // board's outlines. Empty for a board with neither copper nor an edge of
  // its group.
  std::vector<EdgeOutline> outlines;
  bool ofGroup = false;  // from the edge group's outlines, not the rectangle
};

BoardEdge BoardEdgeOf(const Board& board);

// The area a closed polygon encloses (positive whichever way round it runs).
double EnclosedArea(const std::vector<EdgeVertex>& vertices);
