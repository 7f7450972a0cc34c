/*
 * Copies a board's linked lists into flat vectors of integer nanometres, joining the points into
 * nets on the way. BuildExportBoard runs the steps in order: nets joined, tracks and pads added,
 * nets numbered, then outlines and edge. Until NumberNets runs, each net field holds the index of
 * a root point, not a net number. A coordinate out of range stops the build with a reason and
 * leaves the output partly filled. The functions after it work on the finished copy alone: they
 * shift it, measure it or choose a track's direction.
 */
#include "export/board_geometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "files/cup_writer.h"
#include "model/board_edge.h"
#include "model/decimal_text.h"
#include "model/pads.h"
#include "platform/translation.h"
#include "render/colours.h"

namespace {

// Flips y: the screen's y grows downwards, the made board's upwards.
bool PointToNm(double x, double y, std::int64_t unitPm, NmPoint& at, std::string& reason) {
  // y goes through a local, so at.y is written only when both conversions succeed; at.x may
  // already be changed on failure.
  std::int64_t down = 0;
  if (!WorldToNm(x, unitPm, at.x) || !WorldToNm(y, unitPm, down)) {
    reason = TrFill("bod %s,%s lezi mimo rozsah +-9999.999999 mm",
                    {FormatCoordinate(x), FormatCoordinate(y)});
    return false;
  }
  at.y = -down;
  return true;
}

bool PointToNm(const Point& point, std::int64_t unitPm, NmPoint& at, std::string& reason) {
  return PointToNm(point.x, point.y, unitPm, at, reason);
}

// The points' places in the lists' order, joined into nets through the
// connections (by record, as net marking joins them).
// Only the fab order names nets: without them every object is net 0.
struct Nets {
  bool named = false;
  std::unordered_map<const Point*, std::uint32_t> index;
  std::vector<std::uint32_t> parent;
  // Climbs to the root and shortens the path as it goes: with parents 3 to 2 to 1 to 0, Root(3)
  // relinks 3 to 1 and returns 0. A root is its own parent, which ends the loop.
  std::uint32_t Root(std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  // Without names the index is empty and must not be asked. With them, at() throws for a point
  // that is not in the board's list.
  std::uint32_t RootOf(const Point* p) { return named ? Root(index.at(p)) : 0; }
};

void JoinNets(const Board& board, Nets& nets) {
  nets.named = true;
  nets.index.reserve(board.pointCount);
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    const auto i = static_cast<std::uint32_t>(nets.parent.size());
    nets.index.emplace(p, i);
    nets.parent.push_back(i);
  }
  // Needs every point indexed by the loop above. The smaller root becomes the parent, so a net's
  // root is its first point in list order: joining roots 5 and 2 sets parent[5] to 2.
  for (const Connection* c = board.connections; c != nullptr; c = c->next) {
    const std::uint32_t a = nets.RootOf(c->pointA), b = nets.RootOf(c->pointB);
    if (a != b) nets.parent[std::max(a, b)] = std::min(a, b);
  }
}

bool AddTracks(const Board& board, const ExportOptions& options, Nets& nets, ExportBoard& out,
               std::string& reason) {
  for (const Connection* c = board.connections; c != nullptr; c = c->next) {
    ExportTrack track{};
    track.colour = static_cast<std::uint8_t>(PlainConnectionColour(&board, c));
    track.padsAtBothEnds = IsPad(*c->pointA, options.pads) && IsPad(*c->pointB, options.pads);
    // One end is enough: JoinNets has already given both ends the same root.
    track.net = nets.RootOf(c->pointA);
    if (!PointToNm(*c->pointA, options.unitPm, track.a, reason) ||
        !PointToNm(*c->pointB, options.unitPm, track.b, reason)) {
      return false;
    }
    out.tracks.push_back(track);
  }
  return true;
}

bool Before(const NmPoint& p, const NmPoint& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; }

// One pad per place: the first in list order stays, and takes the nets of
// the others there.
void MergePadsAtOnePlace(ExportBoard& out) {
  // Sorts indices rather than the pads, which must keep their list order. Pads at one place become
  // neighbours, and the tie on the index puts the first in list order at the head of its run.
  std::vector<std::uint32_t> order(out.pads.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&out](std::uint32_t i, std::uint32_t j) {
    const NmPoint& p = out.pads[i].at;
    const NmPoint& q = out.pads[j].at;
    return p == q ? i < j : Before(p, q);
  });
  std::vector<bool> dropped(out.pads.size(), false);
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::uint32_t kept = order[k - 1], next = order[k];
    if (!(out.pads[kept].at == out.pads[next].at)) continue;
    // With pads 4, 7 and 9 at one place, 7 is dropped for 4 and its slot becomes 4, so 9 is also
    // compared with 4 and dropped for it.
    order[k] = kept;  // the next of the run compares with the first
    dropped[next] = true;
    ExportPad& pad = out.pads[kept];
    // A list is made only at a pad's first duplicate; later ones at that place append to the same
    // list.
    if (pad.shared == kNoSharedNets) {
      pad.shared = static_cast<std::uint32_t>(out.sharedNets.size());
      out.sharedNets.emplace_back();
    }
    out.sharedNets[pad.shared].push_back(out.pads[next].net);
  }
  // Closes the gaps in place. kept never passes i, so no pad is overwritten before it has been
  // read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.pads.size(); ++i) {
    if (!dropped[i]) out.pads[kept++] = out.pads[i];
  }
  out.pads.resize(kept);
}

bool AddPads(const Board& board, const ExportOptions& options, Nets& nets, ExportBoard& out,
             std::string& reason) {
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (!IsPad(*p, options.pads)) continue;
    ExportPad pad{};
    pad.colour = static_cast<std::uint8_t>(PlainPointColour(p));
    pad.net = nets.RootOf(p);
    pad.shared = kNoSharedNets;
    if (!PointToNm(*p, options.unitPm, pad.at, reason)) return false;
    out.pads.push_back(pad);
  }
  MergePadsAtOnePlace(out);
  return true;
}

// The nets' roots as numbers in the order of their names: by the lowest,
// then leftmost place of their copper.
void NumberNets(ExportBoard& out, std::size_t points) {
  // Indexed by root; an entry of least has been set from a place only once see() has been called
  // for that root.
  std::vector<NmPoint> least(points);
  std::vector<bool> copper(points, false);
  auto see = [&](std::uint32_t root, NmPoint at) {
    if (!copper[root] || Before(at, least[root])) least[root] = at;
    copper[root] = true;
  };
  for (const ExportTrack& t : out.tracks) {
    see(t.net, t.a);
    see(t.net, t.b);
  }
  for (const ExportPad& p : out.pads) see(p.net, p.at);
  for (const auto& shared : out.sharedNets) {
    for (std::uint32_t root : shared) copper[root] = true;  // a pad's place is theirs too
  }
  std::vector<std::uint32_t> roots;
  for (std::uint32_t r = 0; r < points; ++r) {
    if (copper[r]) roots.push_back(r);
  }
  // Lower places come first, then those further left; equal places fall back to the root index,
  // which keeps the order definite.
  std::sort(roots.begin(), roots.end(), [&least](std::uint32_t a, std::uint32_t b) {
    return least[a] == least[b] ? a < b : Before(least[a], least[b]);
  });
  // Turns roots into numbers: if roots 0 and 4 have their least places at (1, 5) and (9, 2), root
  // 4 becomes net 0 and root 0 becomes net 1. Each field must be translated just once, since a
  // number looks like a root.
  std::vector<std::uint32_t> number(points, 0);
  for (std::uint32_t i = 0; i < roots.size(); ++i) number[roots[i]] = i;
  for (ExportTrack& t : out.tracks) t.net = number[t.net];
  for (ExportPad& p : out.pads) p.net = number[p.net];
  for (auto& shared : out.sharedNets) {
    for (std::uint32_t& root : shared) root = number[root];
    // unique removes only neighbouring repeats, hence the sort before it.
    std::sort(shared.begin(), shared.end());
    shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
  }
  out.netCount = static_cast<std::uint32_t>(roots.size());
}

bool AddOutlines(const Board& board, const Group* highlighted, const ExportOptions& options,
                 ExportBoard& out, std::string& reason) {
  for (const Outline* o = board.outlines; o != nullptr; o = o->next) {
    // Records where its vertices will begin, before any is added. An index stays valid when the
    // vector grows, where a pointer would not.
    ExportOutline outline{out.vertices.size(), 0, 0, IsEdgeOutline(*o, options.fab)};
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

bool AddEdge(const Board& board, const ExportOptions& options, ExportBoard& out,
             std::string& reason) {
  const BoardEdge edge = FindBoardEdge(board, options.fab);
  out.edgeFromGroup = edge.fromGroup;
  for (const EdgeRing& ring : edge.rings) {
    // The ring's start is taken anew from the output vector; ring.first counts in the source's
    // vertices and is used only for reading.
    out.edgeRings.push_back({out.edgeVertices.size(), ring.count});
    for (std::size_t i = 0; i < ring.count; ++i) {
      const WorldXY& v = edge.vertices[ring.first + i];
      NmPoint at{};
      if (!PointToNm(v.x, v.y, options.unitPm, at, reason)) return false;
      out.edgeVertices.push_back(at);
    }
  }
  return true;
}

// Grows the box by a disc of the radius at the point.
void Cover(NmBox& box, bool& any, NmPoint at, std::int64_t radius) {
  const NmBox disc{at.x - radius, at.y - radius, at.x + radius, at.y + radius};
  // The first disc replaces the box, whose zeros would otherwise pull in the origin: radius 10 at
  // (100, 100) gives 90 to 110, not 0 to 110.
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
  // Swaps when the pen stands on b alone, or on neither end while the next track touches a alone.
  // With the pen at (9, 9), a track from (0, 0) to (5, 0) and a next one starting at (0, 0), it is
  // drawn from (5, 0) to (0, 0). In all other cases it runs from a to b.
  if ((atB && !atA) || (!atA && !atB && nextAtA && !nextAtB)) std::swap(from, to);
}

bool BuildExportBoard(const Board* board, const Group* highlighted, const ExportOptions& options,
                      ExportBoard& out, std::string& reason) {
  // Clears what an earlier build left, so a null board gives an empty result and still succeeds.
  out = ExportBoard{};
  if (board == nullptr) return true;
  out.name = board->name.Str();
  Nets nets;
  // Must come before the tracks and pads, which look up their roots as they are added.
  if (options.format == ExportFormat::Fab) JoinNets(*board, nets);
  if (!AddTracks(*board, options, nets, out, reason) ||
      !AddPads(*board, options, nets, out, reason)) {
    return false;
  }
  // Waits for both tracks and pads, because a net's place in the order depends on all its copper.
  if (nets.named) NumberNets(out, nets.parent.size());
  return AddOutlines(*board, highlighted, options, out, reason) &&
         AddEdge(*board, options, out, reason);
}

void ShiftExportBoard(ExportBoard& board, std::int64_t dx, std::int64_t dy) {
  auto shift = [dx, dy](NmPoint& p) {
    p.x += dx;
    p.y += dy;
  };
  for (ExportTrack& t : board.tracks) {
    shift(t.a);
    shift(t.b);
  }
  for (ExportPad& p : board.pads) shift(p.at);
  for (NmPoint& v : board.vertices) shift(v);
  for (NmPoint& v : board.edgeVertices) shift(v);
  // Repeated shifts add up here, so a place minus originShift is where it lay before any of them.
  shift(board.originShift);
}

NmBox EdgeBox(const ExportBoard& board) {
  NmBox box{0, 0, 0, 0};
  bool any = false;
  if (board.edgeRings.empty()) return box;
  // Only the outer ring counts, with radius 0 because the edge is a line without width.
  const NmRing& outer = board.edgeRings.front();
  for (std::size_t i = 0; i < outer.count; ++i) {
    Cover(box, any, board.edgeVertices[outer.first + i], 0);
  }
  return box;
}

NmBox DrawnExtents(const ExportBoard& board, const ExportOptions& options) {
  NmBox box{0, 0, 0, 0};
  bool any = false;
  // Half the width reaches out on each side; an odd nanometre is lost in the division. Covering
  // both ends covers the whole track, as a box holding two discs holds the stroke between them.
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
