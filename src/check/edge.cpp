/*
 * Holds the board's outline as segments in a grid and judges copper against it. BuildEdgeModel
 * picks the ring of largest area as the outer one, takes the others as cut-outs and lists the
 * segments by cell. JudgeAgainstEdge looks up the cells near the copper for the closest segment
 * and, if the copper does not touch the edge, counts ray crossings to learn which side it is on.
 * Queries write stamps into the model, so two of them must not run on one model at the same time.
 */
#include "check/edge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "check/cell_lists.h"

namespace {

using Wide = __int128;

// Segments, world segments and ring numbers share one index. The remainder closes the ring: with
// first 10 and count 4, the last segment runs from 13 back to 10.
void MakeSegments(EdgeModel& model) {
  const EdgeShape& shape = model.shape;
  for (std::size_t r = 0; r < shape.rings.size(); ++r) {
    const ShapeRing& ring = shape.rings[r];
    for (std::size_t i = 0; i < ring.count; ++i) {
      const std::size_t from = ring.first + i;
      const std::size_t to = ring.first + (i + 1) % ring.count;
      model.segments.push_back({shape.vertices[from], shape.vertices[to]});
      model.worldSegments.push_back({shape.world[from], shape.world[to]});
      model.ringOf.push_back(static_cast<std::uint32_t>(r));
    }
  }
}

struct CellRange {
  std::int64_t c0, c1, r0, r1;
};

// Places outside the grid fall into its border cells. With low 0, cells of 100 and a count of 4,
// -250 gives 0, 250 gives 2 and 900 gives 3.
std::int64_t ClampedCell(const EdgeModel& m, std::int64_t v, std::int64_t low, std::int64_t count) {
  const std::int64_t cell = v < low ? 0 : (v - low) / m.cell;
  return std::min(cell, count - 1);
}

// The cells that the centre line grown by `reach` meets.
CellRange CellsOf(const EdgeModel& m, const CentreLine& s, std::int64_t reach) {
  const NmBox b = GrownBox(s, reach);
  return {ClampedCell(m, b.low.x, m.low.x, m.columns), ClampedCell(m, b.high.x, m.low.x, m.columns),
          ClampedCell(m, b.low.y, m.low.y, m.rows), ClampedCell(m, b.high.y, m.low.y, m.rows)};
}

template <typename Visit>
void ForCells(const CellRange& r, std::int64_t columns, Visit&& visit) {
  for (std::int64_t row = r.r0; row <= r.r1; ++row) {
    for (std::int64_t column = r.c0; column <= r.c1; ++column) visit(row * columns + column);
  }
}

// Cells about as many as the segments, square, over their box.
void MakeGrid(EdgeModel& m) {
  NmXY low = m.segments[0].a;
  NmXY high = low;
  for (const CentreLine& s : m.segments) {
    for (const NmXY& p : {s.a, s.b}) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  const auto side = static_cast<std::int64_t>(
      std::clamp(std::sqrt(static_cast<double>(m.segments.size())), 1.0, 512.0));
  m.low = low;
  // The cell is made larger than the extent divided by side, so neither direction gets more than
  // side cells. Four segments over 1000 by 500 give side 2, cell 501, two columns and one row.
  m.cell = std::max<std::int64_t>(1, (std::max(high.x - low.x, high.y - low.y) + side) / side);
  m.columns = (high.x - low.x) / m.cell + 1;
  m.rows = (high.y - low.y) / m.cell + 1;
  ListByCells(
      static_cast<std::size_t>(m.columns * m.rows), m.segments.size(),
      [&](std::size_t i, auto visit) { ForCells(CellsOf(m, m.segments[i], 0), m.columns, visit); },
      m.cellStart, m.cellSegments);
}

// Every segment in the cells once, by a fresh stamp.
template <typename Visit>
void ForSegmentsIn(EdgeModel& m, const CellRange& range, Visit&& visit) {
  // A segment is listed in several cells, and visiting it twice would undo its crossing in
  // OnBoard.
  const std::uint32_t stamp = ++m.stamp;
  ForCells(range, m.columns, [&](std::int64_t c) {
    for (std::uint32_t k = m.cellStart[c]; k < m.cellStart[c + 1]; ++k) {
      const std::uint32_t s = m.cellSegments[k];
      if (m.seen[s] == stamp) continue;
      m.seen[s] = stamp;
      visit(s);
    }
  });
}

// A ray from p towards +x crosses the segment (ends on the ray counted on
// one side only), exactly.
bool RayCrosses(NmXY p, const CentreLine& s) {
  // An end exactly on the ray counts as below it, so a corner where the outline passes through the
  // ray is counted once and not twice.
  if ((s.a.y > p.y) == (s.b.y > p.y)) return false;
  // Compares the crossing's x with p.x without dividing; the comparison turns round when dy is
  // negative. Differences of 4,000,000,000 nm already multiply to 1.6e19, beyond signed 64 bits.
  const Wide dy = s.b.y - s.a.y;
  const Wide left = static_cast<Wide>(p.x - s.a.x) * dy;
  const Wide right = static_cast<Wide>(s.b.x - s.a.x) * (p.y - s.a.y);
  return dy > 0 ? left < right : left > right;
}

// On the board: inside the outer ring (crossings odd) and in no cut-out.
bool OnBoard(EdgeModel& m, NmXY p) {
  const std::int64_t highY = m.low.y + m.rows * m.cell;
  if (p.y < m.low.y || p.y >= highY) return false;
  const std::int64_t row = (p.y - m.low.y) / m.cell;
  const std::int64_t column = p.x < m.low.x ? 0 : (p.x - m.low.x) / m.cell;
  if (column >= m.columns) return false;
  // This is the stamp that ForSegmentsIn is about to take. A ring whose mark differs has not been
  // crossed in this query, so its old parity is ignored and no clearing pass is needed.
  const std::uint32_t query = m.stamp + 1;
  ForSegmentsIn(m, {column, m.columns - 1, row, row}, [&](std::uint32_t s) {
    if (!RayCrosses(p, m.segments[s])) return;
    const std::uint32_t ring = m.ringOf[s];
    if (m.ringSeen[ring] != query) {
      m.ringSeen[ring] = query;
      m.ringInside[ring] = 0;
    }
    m.ringInside[ring] ^= 1;
  });
  auto inside = [&](std::size_t ring) { return m.ringSeen[ring] == query && m.ringInside[ring]; };
  if (!inside(m.outer)) return false;
  for (std::size_t ring = 0; ring < m.shape.rings.size(); ++ring) {
    if (ring != m.outer && inside(ring)) return false;
  }
  return true;
}

// The nearer of two segments to the centre line; ties to the first made.
struct Nearest {
  std::uint32_t segment = 0xFFFFFFFFu;
  double distance = 0;
  void Offer(std::uint32_t s, double d) {
    // Settling ties by the lowest index makes the answer independent of the order in which cells
    // are visited.
    if (segment == 0xFFFFFFFFu || d < distance || (d == distance && s < segment)) {
      segment = s;
      distance = d;
    }
  }
};

EdgeVerdict VerdictOf(const EdgeModel& m, const CentreLine& centre, const WorldLine& world,
                      std::int64_t width, const Nearest& nearest, bool outside) {
  EdgeVerdict verdict;
  verdict.finding = true;
  verdict.outside = outside;
  // The gap is measured from the copper's rim: a centre 150,000 nm away with a width of
  // 200,000,000 half-picometres leaves 50,000 nm. It is negative when the copper reaches over the
  // edge.
  verdict.gapNm = nearest.distance - static_cast<double>(width) / kHalfPmPerNm;
  const CentreLine& edge = m.segments[nearest.segment];
  WorldXY onEdge{};
  ClosestPoints(world, m.worldSegments[nearest.segment], SegmentsMeet(centre, edge),
                Parallel(centre, edge), verdict.place, onEdge);
  return verdict;
}

}  // namespace

// The sign tells the ring's direction, so callers after size take the absolute value. A square of
// side 10 gives 200 or -200.
__int128 TwiceArea(const std::vector<NmXY>& vertices, const ShapeRing& ring) {
  Wide sum = 0;
  for (std::size_t i = 0; i < ring.count; ++i) {
    const NmXY& p = vertices[ring.first + i];
    const NmXY& q = vertices[ring.first + (i + 1) % ring.count];
    sum += static_cast<Wide>(p.x) * q.y - static_cast<Wide>(q.x) * p.y;
  }
  return sum;
}

bool EdgeShape::operator==(const EdgeShape& other) const {
  if (vertices != other.vertices || rings != other.rings || world.size() != other.world.size()) {
    return false;
  }
  // Shapes equal in nanometres can still differ in world places, from which the place of a verdict
  // is worked out.
  for (std::size_t i = 0; i < world.size(); ++i) {
    if (world[i].x != other.world[i].x || world[i].y != other.world[i].y) return false;
  }
  return true;
}

void BuildEdgeModel(EdgeModel& model, EdgeShape shape) {
  // This flag is the one thing carried over the reset; Settle reads it to know whether the edge
  // follows the copper.
  const bool aroundCopper = model.aroundCopper;
  model = EdgeModel{};
  model.aroundCopper = aroundCopper;
  model.shape = std::move(shape);
  if (model.shape.rings.empty()) return;
  model.active = true;
  // Starting below zero lets even a ring of no area be chosen; of equal rings the first stays the
  // outer one.
  Wide largest = -1;
  for (std::size_t r = 0; r < model.shape.rings.size(); ++r) {
    Wide area = TwiceArea(model.shape.vertices, model.shape.rings[r]);
    if (area < 0) area = -area;
    if (area > largest) {
      largest = area;
      model.outer = r;
    }
  }
  MakeSegments(model);
  MakeGrid(model);
  model.seen.assign(model.segments.size(), 0);
  model.ringSeen.assign(model.shape.rings.size(), 0);
  model.ringInside.assign(model.shape.rings.size(), 0);
}

EdgeVerdict JudgeAgainstEdge(EdgeModel& model, const CentreLine& centre, const WorldLine& world,
                             std::int64_t width, std::int64_t clearance) {
  if (!model.active) return {};
  // The division rounds down, so one is added: 2,001 half-picometres become 2 nm and not 1.
  const std::int64_t reach = (width + clearance) / kHalfPmPerNm + 1;
  const CellRange range = CellsOf(model, centre, reach);
  Nearest nearest;
  ForSegmentsIn(model, range, [&](std::uint32_t s) {
    // Copper at exactly the clearance passes; only what is closer is offered.
    if (CompareDistance(centre, model.segments[s], width + clearance) < 0) {
      nearest.Offer(s, DistanceNm(centre, model.segments[s]));
    }
  });
  const bool near = nearest.segment != 0xFFFFFFFFu;
  // Copper across the edge is that; copper clear of it is beyond it or on the board.
  if (near && nearest.distance <= static_cast<double>(width) / kHalfPmPerNm) {
    return VerdictOf(model, centre, world, width, nearest, false);
  }
  // One end is enough to test, because copper that does not touch the edge lies wholly on one side
  // of it.
  const bool onBoard = OnBoard(model, centre.a);
  if (near) return VerdictOf(model, centre, world, width, nearest, !onBoard);
  if (onBoard) return {};
  // Copper off the board with no edge in reach is still a finding, so the whole outline is
  // searched for the nearest segment to give its gap and place.
  for (std::uint32_t s = 0; s < model.segments.size(); ++s) {
    nearest.Offer(s, DistanceNm(centre, model.segments[s]));
  }
  return VerdictOf(model, centre, world, width, nearest, true);
}
