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

struct ExportTrack {
  NmPoint a;  // pointA
  NmPoint b;  // pointB
  std::uint8_t colour;
  bool padsAtBothEnds;
};

struct ExportPad {
  NmPoint at;
  std::uint8_t colour;
};

struct ExportOutline {
  std::size_t first;  // index of its first vertex in ExportBoard::vertices
  std::size_t count;
  std::uint8_t colour;
};

struct ExportBoard {
  std::string name;
  std::vector<ExportTrack> tracks;      // one per connection, in list order (newest first)
  std::vector<ExportPad> pads;          // one per padded point, in list order
  std::vector<NmPoint> vertices;        // of all outlines, each outline's in list order
  std::vector<ExportOutline> outlines;  // in list order, empty ones included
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

// What the tracks, pads and outlines cover, their widths included; all zero
// for a board with nothing to draw.
NmBox DrawnExtents(const ExportBoard& board, const ExportOptions& options);
