#include "edit/line_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/spatial_index.h"

namespace {

// Directions fall into this many classes; within a class every line is
// measured across the class's own normal, on which a segment spans at most
// its length times the sine of half a class's angle.
constexpr int kDirections = 256;
// Coordinates beyond this are not measured: such segments are always visited.
constexpr double kMeasurable = 1099511627776.0;  // 2^40

// A segment seen across its class's normal n and along its direction u:
// the ranges of n.p and u.p over its points p, widened outwards to floats.
struct Entry {
  float low, high;            // n.p
  float alongLow, alongHigh;  // u.p
  std::uint32_t a, b;         // the ends' places in `ends`
  Connection* connection;
};

struct Direction {
  double nx, ny;        // the unit normal
  double ux, uy;        // the unit direction
  std::uint32_t first;  // its entries, sorted by `low`
  std::uint32_t end;
  double widest = 0.0;  // largest high - low
};

// An entry made again after its ends moved, outside the sorted classes.
struct Moved {
  Entry entry;
  std::uint16_t direction;  // the class whose normal measures it
};

// Names an entry: an index into `entries`, or into `moved` with kMovedRef.
constexpr std::uint32_t kMovedRef = 0x80000000u;
// Beyond this many moved entries, or points moved since the last hit test,
// the table is made again instead.
constexpr std::size_t kMovedLimit = 1 << 16;
constexpr std::size_t kMovedPointsLimit = 64;

struct LineTable {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  std::uint64_t connectionsRevision = 0;  // ConnectionsRevision when it was made
  bool valid = false;
  Direction directions[kDirections];
  std::vector<Entry> entries;
  std::vector<LineEnd> ends;           // by the points' index slots: a hit test reads only these
  std::vector<Connection*> always;     // not measurable
  std::vector<std::uint32_t> firstAt;  // by point slot: where its entries start in `atPoint`
  std::vector<std::uint32_t> atPoint;  // the entries at each point (refs)
  std::vector<Moved> moved;
};
LineTable table;

// A monotone stand-in for the angle of (dx, dy) in [0, pi): the class
// only chooses which normal measures a segment, so any rule is exact.
int ClassOf(double dx, double dy) {
  if (dy < 0.0 || (dy == 0.0 && dx < 0.0)) {
    dx = -dx;
    dy = -dy;
  }
  const double sum = std::fabs(dx) + dy;
  const double p = sum > 0.0 ? dx / sum : 1.0;  // 1 at angle 0, -1 at pi
  const int k = static_cast<int>((1.0 - p) * 0.5 * kDirections);
  return std::clamp(k, 0, kDirections - 1);
}

float Below(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) > v) f = std::nextafter(f, -HUGE_VALF);
  return f;
}

float Above(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) < v) f = std::nextafter(f, HUGE_VALF);
  return f;
}

bool Measurable(double x, double y) {
  return std::fabs(x) <= kMeasurable && std::fabs(y) <= kMeasurable;
}
bool Measurable(const Point* p) { return Measurable(p->x, p->y); }

void ChooseNormals() {
  for (int k = 0; k < kDirections; ++k) {
    // The middle of the class in the stand-in's terms, as a direction.
    const double p = 1.0 - 2.0 * (k + 0.5) / kDirections;
    const double dx = p;
    const double dy = 1.0 - std::fabs(p);
    const double length = std::sqrt(dx * dx + dy * dy);
    Direction& d = table.directions[k];
    d.ux = dx / length;
    d.uy = dy / length;
    d.nx = -d.uy;
    d.ny = d.ux;
  }
}

Entry EntryOf(Connection* c, const Direction& d) {
  const std::uint32_t aSlot = c->pointA->indexSlot;
  const std::uint32_t bSlot = c->pointB->indexSlot;
  const LineEnd& a = table.ends[aSlot];
  const LineEnd& b = table.ends[bSlot];
  const double na = d.nx * a.x + d.ny * a.y;
  const double nb = d.nx * b.x + d.ny * b.y;
  const double ua = d.ux * a.x + d.uy * a.y;
  const double ub = d.ux * b.x + d.uy * b.y;
  return {Below(std::min(na, nb)),
          Above(std::max(na, nb)),
          Below(std::min(ua, ub)),
          Above(std::max(ua, ub)),
          aSlot,
          bSlot,
          c};
}

// The class of a connection, from the ends the table holds.
int ClassOfConnection(const Connection* c) {
  const LineEnd& a = table.ends[c->pointA->indexSlot];
  const LineEnd& b = table.ends[c->pointB->indexSlot];
  return ClassOf(b.x - a.x, b.y - a.y);
}

void Build(const Board* board) {
  ChooseNormals();
  table.ends.assign(IndexedPointSlots(board), LineEnd{0.0, 0.0});
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    table.ends[p->indexSlot] = {p->x, p->y};
  }
  table.entries.clear();
  table.always.clear();
  std::vector<std::uint32_t> counts(kDirections + 1, 0);
  std::vector<std::uint8_t> classes;
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    if (!Measurable(c->pointA) || !Measurable(c->pointB)) {
      table.always.push_back(c);
      continue;
    }
    const int k = ClassOfConnection(c);
    classes.push_back(static_cast<std::uint8_t>(k));
    ++counts[k + 1];
  }
  for (int k = 0; k < kDirections; ++k) counts[k + 1] += counts[k];
  table.entries.resize(counts[kDirections]);
  std::vector<std::uint32_t> next(counts.begin(), counts.end() - 1);
  std::size_t i = 0;
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    if (!Measurable(c->pointA) || !Measurable(c->pointB)) continue;
    const int k = classes[i++];
    table.entries[next[k]++] = EntryOf(c, table.directions[k]);
  }
  for (int k = 0; k < kDirections; ++k) {
    Direction& d = table.directions[k];
    d.first = counts[k];
    d.end = counts[k + 1];
    Entry* const first = table.entries.data() + d.first;
    Entry* const end = table.entries.data() + d.end;
    std::sort(first, end, [](const Entry& x, const Entry& y) { return x.low < y.low; });
    d.widest = 0.0;
    for (const Entry* e = first; e != end; ++e) {
      d.widest = std::max(d.widest, static_cast<double>(e->high) - static_cast<double>(e->low));
    }
  }
  // The entries at each point, so that a moved point's can be made again.
  table.firstAt.assign(table.ends.size() + 1, 0);
  for (const Entry& e : table.entries) {
    ++table.firstAt[e.a + 1];
    if (e.b != e.a) ++table.firstAt[e.b + 1];
  }
  for (std::size_t k = 1; k < table.firstAt.size(); ++k) table.firstAt[k] += table.firstAt[k - 1];
  table.atPoint.resize(table.firstAt.back());
  std::vector<std::uint32_t> fill(table.firstAt.begin(), table.firstAt.end() - 1);
  for (std::uint32_t k = 0; k < table.entries.size(); ++k) {
    const Entry& e = table.entries[k];
    table.atPoint[fill[e.a]++] = k;
    if (e.b != e.a) table.atPoint[fill[e.b]++] = k;
  }
  table.moved.clear();
  table.connectionsRevision = ConnectionsRevision(board);
}

// Makes the entry named by `ref` again from the ends as they are now; an
// entry of the sorted classes is left there as one that meets nothing and
// is taken over by a moved one, which the refs at both its ends then name.
void Remake(std::uint32_t& ref) {
  if ((ref & kMovedRef) != 0) {
    Moved& m = table.moved[ref & ~kMovedRef];
    m.direction = static_cast<std::uint16_t>(ClassOfConnection(m.entry.connection));
    m.entry = EntryOf(m.entry.connection, table.directions[m.direction]);
    return;
  }
  const std::uint32_t k = ref;
  Entry& old = table.entries[k];
  const std::uint32_t movedRef = kMovedRef | static_cast<std::uint32_t>(table.moved.size());
  table.moved.push_back({old, 0});
  old.alongLow = HUGE_VALF;
  old.alongHigh = -HUGE_VALF;
  for (const std::uint32_t end : {old.a, old.b}) {
    for (std::uint32_t i = table.firstAt[end]; i < table.firstAt[end + 1]; ++i) {
      if (table.atPoint[i] == k) table.atPoint[i] = movedRef;
    }
  }
  Remake(ref);  // ref now names the moved entry
}

// Brings the table up to date after points moved (and nothing else changed
// that it holds); false when making it again is the better way.
bool FollowMovedPoints(const Board* board) {
  if (IndexedPointSlots(board) != table.ends.size()) return false;
  std::vector<std::uint32_t> movedPoints;
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    LineEnd& end = table.ends[p->indexSlot];
    if (SameBits(end.x, p->x) && SameBits(end.y, p->y)) continue;
    if (!Measurable(end.x, end.y) || !Measurable(p) || movedPoints.size() == kMovedPointsLimit)
      return false;
    end = {p->x, p->y};
    movedPoints.push_back(p->indexSlot);
  }
  for (const std::uint32_t slot : movedPoints) {
    for (std::uint32_t i = table.firstAt[slot]; i < table.firstAt[slot + 1]; ++i) {
      Remake(table.atPoint[i]);
    }
  }
  return table.moved.size() <= kMovedLimit;
}

// A point within `reach` of w has n.p and u.p within `reach` of n.w and
// u.w; so does some point of every segment that passes that near. An entry
// left behind by a moved one meets nothing along.
bool Meets(const Entry& e, double across, double along, double reach) {
  return static_cast<double>(e.high) >= across - reach &&
         static_cast<double>(e.low) <= across + reach &&
         static_cast<double>(e.alongLow) <= along + reach &&
         static_cast<double>(e.alongHigh) >= along - reach;
}

void VisitClass(const Direction& d, double wx, double wy, double reach, ConnectionVisitor visit,
                void* context) {
  const double across = d.nx * wx + d.ny * wy;
  const double along = d.ux * wx + d.uy * wy;
  const double lowest = across - reach - d.widest;
  const Entry* const first = table.entries.data() + d.first;
  const Entry* const end = table.entries.data() + d.end;
  const Entry* e = std::lower_bound(
      first, end, lowest, [](const Entry& x, double v) { return static_cast<double>(x.low) < v; });
  for (; e != end && static_cast<double>(e->low) <= across + reach; ++e) {
    if (Meets(*e, across, along, reach)) {
      visit(table.ends[e->a], table.ends[e->b], e->connection, true, context);
    }
  }
}

void VisitMoved(double wx, double wy, double reach, ConnectionVisitor visit, void* context) {
  for (const Moved& m : table.moved) {
    const Direction& d = table.directions[m.direction];
    if (Meets(m.entry, d.nx * wx + d.ny * wy, d.ux * wx + d.uy * wy, reach)) {
      visit(table.ends[m.entry.a], table.ends[m.entry.b], m.entry.connection, true, context);
    }
  }
}

bool LeftBehind(const Entry& e) { return !(e.alongLow <= e.alongHigh); }

void MakeTable(const Board* board) {
  Build(board);
  table.board = board;
  table.revision = board->revision;
  table.valid = true;
}

}  // namespace

void VisitConnectionsNear(const Board* board, double wx, double wy, double reach,
                          ConnectionVisitor visit, void* context) {
  if (!table.valid || table.board != board) {
    MakeTable(board);
  } else if (table.revision != board->revision) {
    // Connections made or deleted: made again; only points moved (or marks
    // changed): the entries at the moved points are made again.
    if (ConnectionsRevision(board) != table.connectionsRevision || !FollowMovedPoints(board)) {
      MakeTable(board);
    }
    table.revision = board->revision;
  }
  for (Connection* c : table.always) {
    visit({c->pointA->x, c->pointA->y}, {c->pointB->x, c->pointB->y}, c, false, context);
  }
  if (!(reach >= 0.0) || !std::isfinite(wx) || !std::isfinite(wy)) {
    // Nothing can be measured against such a position: everything is visited.
    for (const Entry& e : table.entries) {
      if (!LeftBehind(e)) visit(table.ends[e.a], table.ends[e.b], e.connection, true, context);
    }
    for (const Moved& m : table.moved) {
      visit(table.ends[m.entry.a], table.ends[m.entry.b], m.entry.connection, true, context);
    }
    return;
  }
  for (const Direction& d : table.directions) VisitClass(d, wx, wy, reach, visit, context);
  VisitMoved(wx, wy, reach, visit, context);
}

void ForgetLineTable() {
  table.valid = false;
  table.firstAt = {};
  table.atPoint = {};
  table.moved = {};
  table.ends = {};
  table.entries = {};
  table.always = {};
}
