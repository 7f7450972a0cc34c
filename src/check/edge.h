#pragma once
// The board's edge as the check measures against it: closed rings of
// segments, the one enclosing the most area the outer edge, the others
// cut-outs, with a grid of the segments so that a piece of copper is
// measured against the few near it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check/geometry.h"

struct ShapeRing {
  std::size_t first = 0;  // its vertices in EdgeModel::vertices
  std::size_t count = 0;
  bool operator==(const ShapeRing&) const = default;
};

// Twice the signed area of the ring's vertices, as a closed ring.
__int128 TwiceArea(const std::vector<NmXY>& vertices, const ShapeRing& ring);

// The edge's rings as they come from the board, in nanometres and in world
// coordinates (for the places of the findings).
struct EdgeShape {
  std::vector<NmXY> vertices;
  std::vector<WorldXY> world;
  std::vector<ShapeRing> rings;
  bool operator==(const EdgeShape& other) const;
};

struct EdgeModel {
  // Whether findings against the edge can arise at all: false with no rings.
  bool active = false;
  // The rectangle around the copper grown by the margin (no edge group):
  // it follows the copper.
  bool aroundCopper = false;
  EdgeShape shape;
  std::size_t outer = 0;  // the ring enclosing the most area
  // The segments, each in every cell of a grid that its box meets.
  std::vector<CentreLine> segments;
  std::vector<WorldLine> worldSegments;
  std::vector<std::uint32_t> ringOf;
  NmXY low{0, 0};
  std::int64_t cell = 1;
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  std::vector<std::uint32_t> cellStart;  // per cell, into cellSegments; one more at the end
  std::vector<std::uint32_t> cellSegments;
  std::vector<std::uint32_t> seen;       // per segment: the query that last met it
  std::vector<std::uint32_t> ringSeen;   // per ring: the query that last flipped it
  std::vector<std::uint8_t> ringInside;  // per ring: crossings so far, odd or even
  std::uint32_t stamp = 0;
};

// Makes the model of the shape (no rings: inactive).
void BuildEdgeModel(EdgeModel& model, EdgeShape shape);

// What the edge says of a piece of copper with this centre line and width
// (half-picometres of radius), at least `clearance` (half-picometres) away.
struct EdgeVerdict {
  bool finding = false;
  bool outside = false;  // wholly beyond the edge (else across it or too close)
  double gapNm = 0;      // from the copper to the edge (beyond it: how far)
  WorldXY place{0, 0};   // the point of the centre line closest to the edge
};
EdgeVerdict JudgeAgainstEdge(EdgeModel& model, const CentreLine& centre, const WorldLine& world,
                             std::int64_t width, std::int64_t clearance);
