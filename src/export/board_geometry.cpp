#include "export/board_geometry.h"

#include <algorithm>
#include <utility>

#include "files/cup_writer.h"
#include "model/pads.h"
#include "render/colours.h"

namespace {

// Flips y: the screen's y grows downwards, the made board's upwards.
bool PointToNm(double x, double y, std::int64_t unitPm, NmPoint& at, std::string& reason) {
  std::int64_t down = 0;
  if (!WorldToNm(x, unitPm, at.x) || !WorldToNm(y, unitPm, down)) {
    reason = "bod " + FormatCoordinate(x) + "," + FormatCoordinate(y) +
             " lezi mimo rozsah +-9999.999999 mm";
    return false;
  }
  at.y = -down;
  return true;
}

bool PointToNm(const Point& point, std::int64_t unitPm, NmPoint& at, std::string& reason) {
  return PointToNm(point.x, point.y, unitPm, at, reason);
}

bool AddTracks(const Board& board, const ExportOptions& options, ExportBoard& out,
               std::string& reason) {
  for (const Connection* c = board.connections; c != nullptr; c = c->next) {
    ExportTrack track{};
    track.colour = static_cast<std::uint8_t>(PlainConnectionColour(&board, c));
    track.padsAtBothEnds = IsPad(*c->pointA, options.pads) && IsPad(*c->pointB, options.pads);
    if (!PointToNm(*c->pointA, options.unitPm, track.a, reason) ||
        !PointToNm(*c->pointB, options.unitPm, track.b, reason)) {
      return false;
    }
    out.tracks.push_back(track);
  }
  return true;
}

bool AddPads(const Board& board, const ExportOptions& options, ExportBoard& out,
             std::string& reason) {
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (!IsPad(*p, options.pads)) continue;
    ExportPad pad{};
    pad.colour = static_cast<std::uint8_t>(PlainPointColour(p));
    if (!PointToNm(*p, options.unitPm, pad.at, reason)) return false;
    out.pads.push_back(pad);
  }
  return true;
}

bool AddOutlines(const Board& board, const Group* highlighted, const ExportOptions& options,
                 ExportBoard& out, std::string& reason) {
  for (const Outline* o = board.outlines; o != nullptr; o = o->next) {
    ExportOutline outline{out.vertices.size(), 0, 0};
    outline.colour = static_cast<std::uint8_t>(OutlineColour(o, highlighted));
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
      NmPoint at{};
      if (!PointToNm(v->x, v->y, options.unitPm, at, reason)) return false;
      out.vertices.push_back(at);
      ++outline.count;
    }
    out.outlines.push_back(outline);
  }
  return true;
}

// Grows the box by a disc of the radius at the point.
void Cover(NmBox& box, bool& any, NmPoint at, std::int64_t radius) {
  const NmBox disc{at.x - radius, at.y - radius, at.x + radius, at.y + radius};
  if (!any) {
    box = disc;
    any = true;
    return;
  }
  box.left = std::min(box.left, disc.left);
  box.bottom = std::min(box.bottom, disc.bottom);
  box.right = std::max(box.right, disc.right);
  box.top = std::max(box.top, disc.top);
}

}  // namespace

void OrientTrack(NmPoint pen, const ExportTrack& track, const ExportTrack* next, NmPoint& from,
                 NmPoint& to) {
  from = track.a;
  to = track.b;
  const bool atA = pen == track.a;
  const bool atB = pen == track.b;
  const bool nextAtA = next != nullptr && (next->a == track.a || next->b == track.a);
  const bool nextAtB = next != nullptr && (next->a == track.b || next->b == track.b);
  if ((atB && !atA) || (!atA && !atB && nextAtA && !nextAtB)) std::swap(from, to);
}

bool BuildExportBoard(const Board* board, const Group* highlighted, const ExportOptions& options,
                      ExportBoard& out, std::string& reason) {
  out = ExportBoard{};
  if (board == nullptr) return true;
  out.name = board->name.Str();
  return AddTracks(*board, options, out, reason) && AddPads(*board, options, out, reason) &&
         AddOutlines(*board, highlighted, options, out, reason);
}

NmBox DrawnExtents(const ExportBoard& board, const ExportOptions& options) {
  NmBox box{0, 0, 0, 0};
  bool any = false;
  const std::int64_t track = options.trackNm / 2;
  for (const ExportTrack& t : board.tracks) {
    Cover(box, any, t.a, track);
    Cover(box, any, t.b, track);
  }
  for (const ExportPad& pad : board.pads) Cover(box, any, pad.at, options.padNm / 2);
  const std::int64_t silk = SilkscreenWidthNm(options) / 2;
  for (const NmPoint& v : board.vertices) Cover(box, any, v, silk);
  return box;
}
