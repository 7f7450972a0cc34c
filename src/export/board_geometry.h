#pragma once
// The board as it is made: tracks, pads and outlines in nanometres, seen
// from above with y upwards (the orientation of Gerber and Excellon), each
// with the screen colour that the pictures draw it in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/export_settings.h"
#include "model/records.h"
#include "model/world_nm.h"

struct NmPoint {
  std::int64_t x;
  std::int64_t y;  // upwards: the screen's (and the world's) y negated
  bool operator==(const NmPoint&) const = default;
};

// Nets are numbered from 0 in the order of their names N1, N2 ...: by the
// lowest, then leftmost place of their copper, so that a board has the same
// names however its lists run.
struct ExportTrack {
  NmPoint a;  // pointA
  NmPoint b;  // pointB
  std::uint8_t colour;
  bool padsAtBothEnds;
  std::uint32_t net = 0;
};

inline constexpr std::uint32_t kNoSharedNets = 0xFFFFFFFF;

struct ExportPad {
  NmPoint at;
  std::uint8_t colour;
  std::uint32_t net = 0;
  // Other nets with a padded point at this place (ExportBoard::sharedNets),
  // or kNoSharedNets: a place has one pad however many points lie on it.
  std::uint32_t shared = kNoSharedNets;
};

struct ExportOutline {
  std::size_t first;  // index of its first vertex in ExportBoard::vertices
  std::size_t count;
  std::uint8_t colour;
  bool edge = false;  // of the edge group: the board's edge, not silkscreen
};

struct NmRing {
  std::size_t first;  // index of its first vertex in ExportBoard::edgeVertices
  std::size_t count;
};

struct ExportBoard {
  std::string name;
  std::vector<ExportTrack> tracks;      // one per connection, in list order (newest first)
  std::vector<ExportPad> pads;          // one per padded place, in the points' list order
  std::vector<NmPoint> vertices;        // of all outlines, each outline's in list order
  std::vector<ExportOutline> outlines;  // in list order, empty ones included
  std::uint32_t netCount = 0;
  std::vector<std::vector<std::uint32_t>> sharedNets;
  // The board's edge (model/board_edge.h): the outer ring first, then the
  // cut-outs; no ring for a board with neither an edge group nor copper.
  std::vector<NmPoint> edgeVertices;
  std::vector<NmRing> edgeRings;
  bool edgeFromGroup = false;
  NmPoint originShift{0, 0};  // added to every place: the files' origin (ShiftExportBoard)
};

// The outline's vertices (none for an empty outline).
inline const NmPoint* VerticesOf(const ExportBoard& board, const ExportOutline& outline) {
  return board.vertices.data() + outline.first;
}

// Which way round to draw a track so that the pen moves least: from the pen
// when it stands on an end; otherwise towards an end that the next track
// shares, where the pen will then stand.
void OrientTrack(NmPoint pen, const ExportTrack& track, const ExportTrack* next, NmPoint& from,
                 NmPoint& to);

struct NmBox {
  std::int64_t left;
  std::int64_t bottom;
  std::int64_t right;
  std::int64_t top;
};

// The board (null: an empty one); outlines of `highlighted` get its colour.
// False, with the reason, when a coordinate does not fit.
bool BuildExportBoard(const Board* board, const Group* highlighted, const ExportOptions& options,
                      ExportBoard& out, std::string& reason);

// Moves everything by (dx, dy), and originShift with it.
void ShiftExportBoard(ExportBoard& board, std::int64_t dx, std::int64_t dy);

// The box around the outer edge; all zero without an edge.
NmBox EdgeBox(const ExportBoard& board);

// Whether an outline goes on the silkscreen: it has vertices and is no part
// of the edge.
inline bool OnSilkscreen(const ExportOutline& outline) {
  return outline.count > 0 && !outline.edge;
}

// What the tracks, pads and outlines cover, their widths included; all zero
// for a board with nothing to draw.
NmBox DrawnExtents(const ExportBoard& board, const ExportOptions& options);
