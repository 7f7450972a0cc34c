/*
 * Rebuilds the whole check from the board: copper is collected and given its nets, the edge is
 * made, then things are judged alone, against others at the same place and against near ones of
 * another net. Same places are found by sorting, near pairs by a grid of grown boxes, so that not
 * all pairs need measuring. The judging itself is left to the rules, which put findings into a
 * scratch vector that KeepAll empties into the check. Both pair searches stop early once the check
 * is capped.
 */
#include "check/full_check.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "check/board_edge.h"
#include "check/cell_lists.h"
#include "check/nets.h"
#include "check/rules.h"
#include "check/state.h"
#include "model/spatial_index.h"

namespace {

// Points are stored at their board index slot, so the vector is sized by slots and may have gaps;
// livePoints counts the filled ones. Points come first because tracks refer to them by slot.
void CollectCopper(CheckBoard& check, const Board* board) {
  check.points.resize(IndexedPointSlots(board));
  check.tracks.reserve(IndexedConnections(board));
  for (Point* p = board->points; p != nullptr; p = p->next) {
    check.points[p->indexSlot].point = p;
    RefreshPoint(check, p->indexSlot);
    ++check.livePoints;
  }
  for (const Connection* c = board->connections; c != nullptr; c = c->next) {
    bool made = false;
    // Connections between the same two points share a track, and its count tells how many were
    // drawn.
    ++check.tracks[TakeTrack(check, c->pointA->indexSlot, c->pointB->indexSlot, made)].count;
  }
}

void KeepAll(CheckBoard& check, std::vector<Finding>& found) {
  for (const Finding& f : found) KeepFinding(check, f);
  found.clear();
}

void JudgeEveryThing(CheckBoard& check) {
  std::vector<Finding> found;
  ForEachThing(check, [&](Thing thing) {
    JudgeThing(check, thing, found);
    KeepAll(check, found);
  });
}

// Things at one place pair up: sorted by place, each run judged pair by pair.
// A place is both ends of the centre line, the lower first (a pad's twice).
struct Placed {
  std::int64_t x1, y1, x2, y2;
  Thing thing;
  // Leaves out the thing, so that equal places form one run; operator< adds it as the last key,
  // which makes the order within a run definite.
  auto Place() const { return std::tie(x1, y1, x2, y2); }
  bool operator<(const Placed& other) const {
    return std::tie(x1, y1, x2, y2, thing) <
           std::tie(other.x1, other.y1, other.x2, other.y2, other.thing);
  }
};

void JudgeRuns(CheckBoard& check, std::vector<Placed>& placed) {
  std::sort(placed.begin(), placed.end());
  std::vector<Finding> found;
  for (std::size_t i = 0; i < placed.size();) {
    std::size_t end = i + 1;
    while (end < placed.size() && placed[end].Place() == placed[i].Place()) ++end;
    // Three things at one place give three pairs: 0-1, 0-2 and 1-2. Findings are kept after each
    // j, so the cap is noticed before the next row of pairs.
    for (std::size_t j = i; j < end && !check.capped; ++j) {
      for (std::size_t k = j + 1; k < end; ++k) {
        JudgePair(check, placed[j].thing, placed[k].thing, found);
      }
      KeepAll(check, found);
    }
    i = end;
  }
}

void JudgeSamePlaces(CheckBoard& check) {
  std::vector<Placed> pads;
  std::vector<Placed> tracks;
  ForEachThing(check, [&](Thing thing) {
    if (!InRange(check, thing)) return;
    const CentreLine c = CentreOf(check, thing);
    // Puts the lower end first, so a track drawn from (5,0) to (1,0) gets the same place as one
    // drawn from (1,0) to (5,0).
    const bool swap = std::tie(c.b.x, c.b.y) < std::tie(c.a.x, c.a.y);
    const NmXY first = swap ? c.b : c.a;
    const NmXY second = swap ? c.a : c.b;
    (IsTrack(thing) ? tracks : pads).push_back({first.x, first.y, second.x, second.y, thing});
  });
  // Pads and tracks are run separately; a track of zero length would otherwise share its place
  // with the pad under it.
  JudgeRuns(check, pads);
  JudgeRuns(check, tracks);
}

// ---------------------------------------------------------------- near pairs

// A thing with its box grown by half of what it and another may come close
// to: two things that may be too close have boxes that meet.
struct GridThing {
  Thing thing;
  std::uint32_t net;
  NmXY low;
  NmXY high;
};

std::vector<GridThing> GridThings(const CheckBoard& check) {
  std::vector<GridThing> things;
  ForEachThing(check, [&](Thing thing) {
    if (!InRange(check, thing)) return;
    const CentreLine c = CentreOf(check, thing);
    // Half the clearance goes to each of the two things. With a radius of 125000 nm (250000000
    // half-picometres) and a clearance of 0.2 mm (400000000), this is 450000000 / 2000 + 1 =
    // 225001 nm. The 1 makes up for what the integer divisions cut off, so a pair that is too
    // close cannot slip between the boxes.
    const std::int64_t reach =
        (WidthOf(check, thing) + check.settings.clearance / 2) / kHalfPmPerNm + 1;
    const NmBox box = GrownBox(c, reach);
    things.push_back({thing, NetOf(check, thing), box.low, box.high});
  });
  return things;
}

struct Grid {
  NmXY low{0, 0};
  std::int64_t cell = 1;
  std::int64_t columns = 1;
  std::int64_t rows = 1;
  std::vector<std::uint32_t> start;  // per cell, into items; one more at the end
  std::vector<std::uint32_t> items;  // indices of GridThings
  // Expects x at or above low.x, where division rounds down as a cell number needs; low comes from
  // the bounds of all the boxes.
  std::int64_t Column(std::int64_t x) const { return (x - low.x) / cell; }
  std::int64_t Row(std::int64_t y) const { return (y - low.y) / cell; }
};

// The box around all of the things' boxes.
NmBox BoundsOf(const std::vector<GridThing>& things) {
  // Needs at least one thing; JudgeNearPairs returns before this when there is none.
  NmBox b{things[0].low, things[0].high};
  for (const GridThing& t : things) {
    b.low = {std::min(b.low.x, t.low.x), std::min(b.low.y, t.low.y)};
    b.high = {std::max(b.high.x, t.high.x), std::max(b.high.y, t.high.y)};
  }
  return b;
}

// Cells about as many as the things; larger while the things would fill
// the grid with too many entries (long tracks cover many cells).
bool SizeGrid(Grid& grid, const std::vector<GridThing>& things, const NmBox& bounds, double cell) {
  const NmXY high = bounds.high;
  grid.low = bounds.low;
  // The cap keeps the doubled size within what the integer can hold.
  grid.cell = static_cast<std::int64_t>(std::fmin(cell, 4.0e10));
  grid.columns = (high.x - grid.low.x) / grid.cell + 1;
  grid.rows = (high.y - grid.low.y) / grid.cell + 1;
  // The cells are limited before the entries are counted: 100 things allow 416 cells and 2624
  // entries. The product is taken in floating point, where a huge grid cannot overflow.
  const double limit = 4.0 * static_cast<double>(things.size()) + 16;
  if (static_cast<double>(grid.columns) * static_cast<double>(grid.rows) > limit) return false;
  double entries = 0;
  for (const GridThing& t : things) {
    entries += static_cast<double>(grid.Column(t.high.x) - grid.Column(t.low.x) + 1) *
               static_cast<double>(grid.Row(t.high.y) - grid.Row(t.low.y) + 1);
  }
  return entries <= 16.0 * static_cast<double>(things.size()) + 1024;
}

template <typename Visit>
void ForCellsOf(const Grid& grid, const GridThing& t, Visit&& visit) {
  for (std::int64_t row = grid.Row(t.low.y); row <= grid.Row(t.high.y); ++row) {
    for (std::int64_t column = grid.Column(t.low.x); column <= grid.Column(t.high.x); ++column) {
      // Cells are numbered row by row, the numbering that JudgeCell compares against.
      visit(row * grid.columns + column);
    }
  }
}

void FillGrid(Grid& grid, const std::vector<GridThing>& things) {
  ListByCells(
      static_cast<std::size_t>(grid.columns * grid.rows), things.size(),
      [&](std::size_t i, auto visit) { ForCellsOf(grid, things[i], visit); }, grid.start,
      grid.items);
}

bool Meet(const GridThing& s, const GridThing& t) {
  // Boxes that just touch count as meeting.
  return s.low.x <= t.high.x && t.low.x <= s.high.x && s.low.y <= t.high.y && t.low.y <= s.high.y;
}

// The pairs of the cell of different nets whose boxes meet, each judged in
// the one cell that holds the low corner of where their boxes meet.
void JudgeCell(CheckBoard& check, const Grid& grid, const std::vector<GridThing>& things,
               std::int64_t cell, std::vector<Finding>& found) {
  const std::uint32_t first = grid.start[cell];
  const std::uint32_t end = grid.start[cell + 1];
  // A cell whose things share one net, such as one inside a large net, is left after one pass
  // instead of comparing its pairs. An empty cell also leaves here, before any item is read.
  bool oneNet = true;
  for (std::uint32_t k = first + 1; k < end && oneNet; ++k) {
    oneNet = things[grid.items[k]].net == things[grid.items[first]].net;
  }
  if (oneNet) return;
  for (std::uint32_t j = first; j < end; ++j) {
    const GridThing& s = things[grid.items[j]];
    for (std::uint32_t k = j + 1; k < end; ++k) {
      const GridThing& t = things[grid.items[k]];
      if (s.net == t.net || !Meet(s, t)) continue;
      // Two boxes can share several cells, and judging in each would repeat the finding. With
      // cells of 100 from 0, boxes spanning x 50 to 250 and 150 to 350 share columns 1 and 2; the
      // overlap starts at 150, so column 1 judges them. That corner lies in both boxes, so both
      // are listed in its cell and the pair is not missed.
      const std::int64_t column = grid.Column(std::max(s.low.x, t.low.x));
      const std::int64_t row = grid.Row(std::max(s.low.y, t.low.y));
      if (row * grid.columns + column == cell) JudgePair(check, s.thing, t.thing, found);
    }
    KeepAll(check, found);
    if (check.capped) return;
  }
}

// As large as most things, and the board's area shared among them.
double InitialCell(const std::vector<GridThing>& things, const NmBox& bounds) {
  std::vector<std::int64_t> sizes;
  sizes.reserve(things.size());
  for (const GridThing& t : things) {
    sizes.push_back(std::max(t.high.x - t.low.x, t.high.y - t.low.y));
  }
  // Only the median is needed, so a partial sort does; a few very long tracks do not enlarge the
  // cells as an average would.
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  const NmXY low = bounds.low;
  const NmXY high = bounds.high;
  const double area = static_cast<double>(high.x - low.x) * static_cast<double>(high.y - low.y);
  // For 100 things on 10 by 10 mm the area's share is a square of 1 mm, which wins over a median
  // size of 0.5 mm. The floor of 1 keeps the cell from being zero, by which Column and Row would
  // divide.
  return std::fmax(std::fmax(1.0, static_cast<double>(sizes[sizes.size() / 2])),
                   std::sqrt(area / static_cast<double>(things.size())));
}

void JudgeNearPairs(CheckBoard& check) {
  const std::vector<GridThing> things = GridThings(check);
  // With one net there is no pair to judge, and the steps below need at least one thing.
  if (things.empty() || std::all_of(things.begin(), things.end(),
                                    [&](const GridThing& t) { return t.net == things[0].net; })) {
    return;
  }
  const NmBox bounds = BoundsOf(things);
  Grid grid;
  // Doubling ends at the latest when one cell covers the bounds: a single cell with one entry per
  // thing is within both limits of SizeGrid.
  double cell = InitialCell(things, bounds);
  while (!SizeGrid(grid, things, bounds, cell)) cell *= 2;
  FillGrid(grid, things);
  std::vector<Finding> found;
  for (std::int64_t c = 0; c < grid.columns * grid.rows && !check.capped; ++c) {
    JudgeCell(check, grid, things, c, found);
  }
}

}  // namespace

// The order matters: settings and copper are there before anything is judged, nets are labelled
// before the near pairs because pairs of one net are skipped, and the edge comes after the copper
// because it may be a rectangle around it.
void CheckFromScratch(CheckBoard& check, const Board* board) {
  check = CheckBoard{};
  check.board = board;
  // Taken from a counter outside the check, since the reset above wipes the old generation.
  check.generation = ++checksMade;
  check.serial = board->serial;
  check.settings = CheckSettingsOf(board->fab);
  CollectCopper(check, board);
  LabelAllNets(check);
  RefreshEdge(check, board);
  JudgeEveryThing(check);
  JudgeSamePlaces(check);
  JudgeNearPairs(check);
}

void RejudgeAllEdges(CheckBoard& check) {
  std::vector<Finding> found;
  ForEachThing(check, [&](Thing thing) {
    DropFindingsOf(check, thing, WhichFindings::AgainstEdge);
    if (InRange(check, thing)) JudgeEdge(check, thing, found);
  });
  // Kept after the loop, so the old edge findings of all things are dropped before the first new
  // one goes in.
  KeepAll(check, found);
}
