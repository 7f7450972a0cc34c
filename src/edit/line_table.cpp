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

struct LineTable {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  bool valid = false;
  Direction directions[kDirections];
  std::vector<Entry> entries;
  std::vector<LineEnd> ends;        // by the points' index slots: a hit test reads only these
  std::vector<Connection*> always;  // not measurable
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

bool Measurable(const Point* p) {
  return std::fabs(p->x) <= kMeasurable && std::fabs(p->y) <= kMeasurable;
}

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
  const Point& a = *c->pointA;
  const Point& b = *c->pointB;
  const double na = d.nx * a.x + d.ny * a.y;
  const double nb = d.nx * b.x + d.ny * b.y;
  const double ua = d.ux * a.x + d.uy * a.y;
  const double ub = d.ux * b.x + d.uy * b.y;
  return {Below(std::min(na, nb)),
          Above(std::max(na, nb)),
          Below(std::min(ua, ub)),
          Above(std::max(ua, ub)),
          a.indexSlot,
          b.indexSlot,
          c};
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
    const int k = ClassOf(c->pointB->x - c->pointA->x, c->pointB->y - c->pointA->y);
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
}

// A point within `reach` of w has n.p and u.p within `reach` of n.w and
// u.w; so does some point of every segment that passes that near.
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
    if (static_cast<double>(e->high) < across - reach) continue;
    if (static_cast<double>(e->alongLow) > along + reach ||
        static_cast<double>(e->alongHigh) < along - reach) {
      continue;
    }
    visit(table.ends[e->a], table.ends[e->b], e->connection, true, context);
  }
}

}  // namespace

void VisitConnectionsNear(const Board* board, double wx, double wy, double reach,
                          ConnectionVisitor visit, void* context) {
  if (!table.valid || table.board != board || table.revision != board->revision) {
    Build(board);
    table.board = board;
    table.revision = board->revision;
    table.valid = true;
  }
  for (Connection* c : table.always) {
    visit({c->pointA->x, c->pointA->y}, {c->pointB->x, c->pointB->y}, c, false, context);
  }
  if (!(reach >= 0.0) || !std::isfinite(wx) || !std::isfinite(wy)) {
    // Nothing can be measured against such a position: everything is visited.
    for (const Entry& e : table.entries)
      visit(table.ends[e.a], table.ends[e.b], e.connection, true, context);
    return;
  }
  for (const Direction& d : table.directions) VisitClass(d, wx, wy, reach, visit, context);
}

void ForgetLineTable() {
  table.valid = false;
  table.ends = {};
  table.entries = {};
  table.always = {};
}
