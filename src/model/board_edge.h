#pragma once
// The board's edge as its settings give it, in world coordinates: the closed
// outlines of the group that OKRAJ names (the one enclosing the most area is
// the outer edge, the others are cut-outs), or, without such a group or
// without an outline of it that encloses anything, the rectangle around all
// copper (tracks at their width, pads at their diameter) grown by OKRAJNAVIC.
// The export's board-edge layer and the copper view take the edge from
// here; the design check finds the same edge exactly, in nanometres.

#include <cstddef>
#include <vector>

#include "model/records.h"

struct EdgeRing {
  std::size_t first;       // its first vertex in BoardEdge::vertices
  std::size_t count;       // at least three
  const Outline* outline;  // of the edge group; null for the rectangle
};

struct BoardEdge {
  bool fromGroup = false;         // the group's outlines; false: the rectangle
  std::vector<WorldXY> vertices;  // of every ring, each ring's in the outline's order
  std::vector<EdgeRing> rings;    // the outer edge first, then the cut-outs; none: no edge
};

// The outlines of the board that belong to the edge group (none when OKRAJ
// is empty), whether or not they make a ring.
bool IsEdgeOutline(const Outline& outline, const FabSettings& settings);

// The edge of the board with these settings; no ring for a board with
// neither an edge group nor copper.
BoardEdge FindBoardEdge(const Board& board, const FabSettings& settings);
// The same into `edge`, whose storage is used again (the copper view finds
// the edge anew for every move of a drag).
void FindBoardEdge(const Board& board, const FabSettings& settings, BoardEdge& edge);

inline const WorldXY* VerticesOf(const BoardEdge& edge, const EdgeRing& ring) {
  return edge.vertices.data() + ring.first;
}

// The area that a ring encloses, whichever way round it runs.
double EnclosedArea(const BoardEdge& edge, const EdgeRing& ring);
