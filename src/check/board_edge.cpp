/*
 * Finds the edge to check copper against and rebuilds the edge model only when that edge has
 * changed. RefreshEdge drives it: rings from the named group come first, and the box around pads
 * and tracks stands in when no ring survives. Both routes fill an EdgeShape whose vertices
 * (nanometres) and world (board units) run in parallel, with rings pointing into them by start and
 * count. The box is read from the CheckBoard's points and tracks, so these must be current before
 * the call.
 */
#include "check/board_edge.h"

#include <algorithm>
#include <utility>

#include "model/world_nm.h"

namespace {

// The outline as a ring of the shape, unless a vertex cannot be placed or it
// encloses nothing.
void AddRing(EdgeShape& shape, const Outline& outline, std::int64_t unitPm) {
  const std::size_t first = shape.vertices.size();
  bool placed = true;
  for (const OutlineVertex* v = outline.vertices; v != nullptr && placed; v = v->next) {
    NmXY at{};
    placed = WorldToNm(v->x, unitPm, at.x) && WorldToNm(v->y, unitPm, at.y);
    shape.vertices.push_back(at);
    shape.world.push_back({v->x, v->y});
  }
  const std::size_t count = shape.vertices.size() - first;
  const ShapeRing ring{first, count};
  if (placed && count >= 3 && TwiceArea(shape.vertices, ring) != 0) {
    shape.rings.push_back(ring);
    return;
  }
  // Vertices were appended before the ring was judged, so a rejected outline is cut off both
  // arrays and later rings still start at the right index.
  shape.vertices.resize(first);
  shape.world.resize(first);
}

// Rounds up for zero or positive input: kHalfPmPerNm gives 1, kHalfPmPerNm + 1 gives 2.
std::int64_t NmUp(std::int64_t halfPm) { return (halfPm + kHalfPmPerNm - 1) / kHalfPmPerNm; }

void Cover(NmXY& low, NmXY& high, bool& any, const CentreLine& c, std::int64_t reach) {
  const NmBox box = GrownBox(c, reach);
  // The first box is taken whole; merging it with the initial {0, 0} would stretch the result to
  // the origin.
  low = any ? NmXY{std::min(low.x, box.low.x), std::min(low.y, box.low.y)} : box.low;
  high = any ? NmXY{std::max(high.x, box.high.x), std::max(high.y, box.high.y)} : box.high;
  any = true;
}

}  // namespace

EdgeShape EdgeShapeOfGroup(const CheckBoard& check, const Board* board) {
  EdgeShape shape;
  if (check.settings.edgeGroup.len == 0) return shape;
  for (const Outline* o = board->outlines; o != nullptr; o = o->next) {
    if (o->group != nullptr && o->group->name.View() == check.settings.edgeGroup.View()) {
      AddRing(shape, *o, check.settings.unitPm);
    }
  }
  return shape;
}

EdgeShape RectangleAroundCopper(const CheckBoard& check) {
  NmXY low{0, 0};
  NmXY high{0, 0};
  bool any = false;
  const std::int64_t pad = NmUp(check.settings.padWidth);
  const std::int64_t track = NmUp(check.settings.trackWidth);
  for (std::uint32_t slot = 0; slot < check.points.size(); ++slot) {
    const CopperPoint& p = check.points[slot];
    // A pad is a centre line of no length, grown by its reach.
    if (p.point != nullptr && p.pad && p.inRange) Cover(low, high, any, {p.at, p.at}, pad);
  }
  for (std::uint32_t t = 0; t < check.tracks.size(); ++t) {
    if (check.tracks[t].a == kNil || !InRange(check, TrackThing(t))) continue;
    Cover(low, high, any, CentreOf(check, TrackThing(t)), track);
  }
  EdgeShape shape;
  if (!any) return shape;
  const std::int64_t margin = NmUp(check.settings.edgeMargin);
  low = {low.x - margin, low.y - margin};
  high = {high.x + margin, high.y + margin};
  shape.vertices = {low, {high.x, low.y}, high, {low.x, high.y}};
  // With unitPm 2,000,000 a unit is 2000 nm, so x = 5000 becomes 2.5.
  const double nmPerUnit = static_cast<double>(check.settings.unitPm) / 1000.0;
  for (const NmXY& v : shape.vertices) {
    shape.world.push_back(
        {static_cast<double>(v.x) / nmPerUnit, static_cast<double>(v.y) / nmPerUnit});
  }
  shape.rings.push_back({0, 4});
  return shape;
}

bool RectangleMeasured(const CheckSettings& settings) {
  return settings.edgeMargin < settings.edgeClearance;
}

bool RefreshEdge(CheckBoard& check, const Board* board) {
  EdgeShape shape = EdgeShapeOfGroup(check, board);
  // Noted before the rectangle fills the shape; stays true even when no rectangle is measured.
  const bool around = shape.rings.empty();
  if (around && RectangleMeasured(check.settings)) shape = RectangleAroundCopper(check);
  if (around == check.edge.aroundCopper && shape == check.edge.shape) return false;
  check.edge.aroundCopper = around;
  BuildEdgeModel(check.edge, std::move(shape));
  return true;
}
