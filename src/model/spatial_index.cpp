// The spatial index of a board: a hashed grid of points, and a hashed grid
// of segments in levels of doubling cell size, each segment in the one cell
// of the level that its box fits (so that a long segment takes no more room
// than a short one). A cell holds a doubly linked chain of its entries, so
// that every change is a constant amount of work.
//
// On a big board, new and moved entries wait in a chain of their own and
// are placed when the index is next asked: a load makes its records without
// placing each, and the cells are made in one go.

#include "model/spatial_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/board_revision.h"

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Beyond this magnitude a coordinate is not placed in the grid; what lies
// there is visited by every query.
constexpr double kPlaceable = 1099511627776.0;  // 2^40
constexpr std::uint32_t kLevels = 48;
constexpr std::uint32_t kPointLevel = 255;  // the cells of points
// The cell sizes follow the board: they are chosen again whenever the number
// of points has grown or shrunk fourfold since they were last chosen.
constexpr std::size_t kResizeFactor = 4;
constexpr std::size_t kSmallestSizing = 64;
// Up to this many entries, a new or moved one is placed at once.
constexpr std::size_t kPlacedAtOnce = 8192;

struct CellKey {
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::uint32_t level = 0;
  bool operator==(const CellKey& other) const {
    return i == other.i && j == other.j && level == other.level;
  }
};

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

std::uint64_t HashOf(const CellKey& key) {
  return Mix(static_cast<std::uint64_t>(key.i) * 0x9E3779B97F4A7C15ull ^
             static_cast<std::uint64_t>(key.j) * 0xC2B2AE3D27D4EB4Full ^ key.level);
}

// Open addressing with linear probing; a removal shifts the entries after it
// back, so the table holds exactly the keys in it and never fills with the
// remains of removed ones (a dragged point leaves no trail of empty cells).
template <typename Key, typename Value, std::uint64_t (*hash)(const Key&)>
class HashTable {
 public:
  HashTable() { slots_.resize(16); }
  Value* Find(const Key& key) {
    const std::size_t slot = SlotOf(key);
    return slots_[slot].used ? &slots_[slot].value : nullptr;
  }
  const Value* Find(const Key& key) const {
    const std::size_t slot = SlotOf(key);
    return slots_[slot].used ? &slots_[slot].value : nullptr;
  }
  // The value of the key, made (value-initialised) when it is new.
  Value& Get(const Key& key) {
    std::size_t slot = SlotOf(key);
    if (!slots_[slot].used) {
      if (2 * (count_ + 1) > slots_.size()) {
        Grow();
        slot = SlotOf(key);
      }
      slots_[slot] = {key, Value{}, true};
      ++count_;
    }
    return slots_[slot].value;
  }
  void Remove(const Key& key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = SlotOf(key);
    if (!slots_[hole].used) return;
    slots_[hole].used = false;
    --count_;
    for (std::size_t next = (hole + 1) & mask; slots_[next].used; next = (next + 1) & mask) {
      const std::size_t home = hash(slots_[next].key) & mask;
      // The entry may move back into the hole unless its home lies after
      // the hole, up to the entry itself (cyclically).
      const bool homeBetween =
          hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (homeBetween) continue;
      slots_[hole] = slots_[next];
      slots_[next].used = false;
      hole = next;
    }
  }
  void Clear() {
    for (Slot& slot : slots_) slot.used = false;
    count_ = 0;
  }
  std::size_t Count() const { return count_; }

 private:
  struct Slot {
    Key key;
    Value value;
    bool used;
  };
  std::size_t SlotOf(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash(key) & mask;
    while (slots_[slot].used && !(slots_[slot].key == key)) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{Key{}, Value{}, false});
    for (const Slot& slot : old) {
      if (slot.used) slots_[SlotOf(slot.key)] = slot;
    }
  }
  std::vector<Slot> slots_;  // a power of two in size
  std::size_t count_ = 0;
};

// The first entry of a chain; value-initialised to none.
struct Chain {
  std::uint32_t first = kNone;
};

// Where an entry is: in a cell's chain, in the chain of entries too far out
// to be placed, or in the chain of those waiting to be placed.
enum class State : std::uint8_t { Pending, InCell, Outside };

struct Placement {
  CellKey cell;
  State state = State::Pending;
};

struct PointEntry {
  Point* point = nullptr;  // null while the entry is free
  Placement where;
  std::uint32_t prev = kNone;          // in the chain it is in
  std::uint32_t next = kNone;          // same; the next free entry while free
  std::uint32_t firstSegment = kNone;  // the segments at this point
  std::uint32_t segmentCount = 0;
};

struct SegmentEntry {
  Point* a = nullptr;
  Point* b = nullptr;
  Connection* newest = nullptr;  // the twin nearest the head
  Connection* oldest = nullptr;  // the twin nearest the tail
  std::uint32_t count = 0;       // twins; 0 while the entry is free
  Placement where;
  std::uint32_t prev = kNone;
  std::uint32_t next = kNone;
  std::uint32_t nextAtA = kNone;  // the chains of segments at a and at b
  std::uint32_t prevAtA = kNone;
  std::uint32_t nextAtB = kNone;
  std::uint32_t prevAtB = kNone;
};

struct Box {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  void Add(double x, double y) {
    minX = std::fmin(minX, x);
    maxX = std::fmax(maxX, x);
    minY = std::fmin(minY, y);
    maxY = std::fmax(maxY, y);
  }
};

bool Meets(const Box& b, const WorldBox& q) {
  return b.minX <= q.maxX && b.maxX >= q.minX && b.minY <= q.maxY && b.maxY >= q.minY;
}

// For ends with finite coordinates (placed segments).
Box BoxOf(const Point* a, const Point* b) {
  Box box;
  box.minX = a->x < b->x ? a->x : b->x;
  box.maxX = a->x < b->x ? b->x : a->x;
  box.minY = a->y < b->y ? a->y : b->y;
  box.maxY = a->y < b->y ? b->y : a->y;
  return box;
}

// The heads of the chains that are not cells.
struct Chains {
  std::uint32_t pending = kNone;
  std::uint32_t outside = kNone;
};

// The live segments by their two ends, so that a new connection finds its
// twins at once however many segments its ends have. Holds segment ids
// only: the ends are read from the entries. Open addressing with linear
// probing and removal by shifting back, as HashTable.
class SegmentsByEnds {
 public:
  std::uint32_t Find(const std::vector<SegmentEntry>& segments, const Point* a,
                     const Point* b) const {
    if (count_ == 0) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HashOfEnds(a, b) & mask; slots_[slot] != kNone;
         slot = (slot + 1) & mask) {
      const SegmentEntry& s = segments[slots_[slot]];
      if (s.a == a && s.b == b) return slots_[slot];
    }
    return kNone;
  }
  void Add(const std::vector<SegmentEntry>& segments, std::uint32_t id) {
    if (2 * (count_ + 1) > slots_.size()) Grow(segments);
    slots_[FreeSlotOf(segments, id)] = id;
    ++count_;
  }
  void Remove(const std::vector<SegmentEntry>& segments, std::uint32_t id) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = HomeOf(segments, id) & mask;
    while (slots_[hole] != id) hole = (hole + 1) & mask;
    slots_[hole] = kNone;
    --count_;
    for (std::size_t next = (hole + 1) & mask; slots_[next] != kNone; next = (next + 1) & mask) {
      const std::size_t home = HomeOf(segments, slots_[next]) & mask;
      const bool homeBetween =
          hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (homeBetween) continue;
      slots_[hole] = slots_[next];
      slots_[next] = kNone;
      hole = next;
    }
  }

 private:
  static std::size_t HashOfEnds(const Point* a, const Point* b) {
    return Mix(
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)) * 0x9E3779B97F4A7C15ull ^
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0xC2B2AE3D27D4EB4Full);
  }
  static std::size_t HomeOf(const std::vector<SegmentEntry>& segments, std::uint32_t id) {
    return HashOfEnds(segments[id].a, segments[id].b);
  }
  std::size_t FreeSlotOf(const std::vector<SegmentEntry>& segments, std::uint32_t id) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HomeOf(segments, id) & mask;
    while (slots_[slot] != kNone) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow(const std::vector<SegmentEntry>& segments) {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), kNone);
    for (const std::uint32_t id : old) {
      if (id != kNone) slots_[FreeSlotOf(segments, id)] = id;
    }
  }
  std::vector<std::uint32_t> slots_;  // a power of two in size, or empty
  std::size_t count_ = 0;
};

}  // namespace

struct SpatialIndex {
  std::vector<PointEntry> points;
  std::uint32_t freePoints = kNone;
  Chains pointChains;
  std::vector<SegmentEntry> segments;
  std::uint32_t freeSegments = kNone;
  Chains segmentChains;
  SegmentsByEnds segmentsByEnds;  // kept once a point has many segments (FindSegment)
  bool segmentsByEndsKept = false;
  HashTable<CellKey, Chain, HashOf> cells;  // the entries of each cell that has any
  double pointCell = 8.0;                   // side of a point cell
  double segmentCell = 4.0;                 // side of a segment cell at level 0
  std::uint32_t levelCounts[kLevels] = {};  // segments in cells, by level
  std::size_t livePoints = 0;
  std::size_t liveSegments = 0;
  std::size_t connections = 0;
  std::size_t sizedFor = 0;               // livePoints when the cell sizes were chosen
  Box extent;                             // around every placed point
  Connection* tail = nullptr;             // the last connection of the list
  std::uint64_t connectionsRevision = 0;  // the board's revision at the last change of connections
};

namespace {

// ---------------------------------------------------------------- placing

// The cell coordinate of v in cells of the given size; false when it is out
// of the grid's range.
bool CellCoordinate(double v, double size, std::int32_t& cell) {
  if (!(std::fabs(v) <= kPlaceable)) return false;
  const double q = std::floor(v / size);
  if (!(std::fabs(q) < 2.0e9)) return false;
  cell = static_cast<std::int32_t>(q);
  return true;
}

Placement PlacementOfPoint(const SpatialIndex& index, const Point* p) {
  Placement where;
  where.cell.level = kPointLevel;
  const bool inGrid = CellCoordinate(p->x, index.pointCell, where.cell.i) &&
                      CellCoordinate(p->y, index.pointCell, where.cell.j);
  where.state = inGrid ? State::InCell : State::Outside;
  return where;
}

// The level whose cells are at least as large as the segment's box, and the
// cell of its lower corner there: the box lies in that cell and the ones
// after it.
Placement PlacementOfSegment(const SpatialIndex& index, const Point* a, const Point* b) {
  Placement where;
  where.state = State::Outside;
  const Box box = BoxOf(a, b);
  if (!(std::fabs(a->x) <= kPlaceable && std::fabs(a->y) <= kPlaceable &&
        std::fabs(b->x) <= kPlaceable && std::fabs(b->y) <= kPlaceable)) {
    return where;
  }
  const double extent = std::fmax(box.maxX - box.minX, box.maxY - box.minY);
  int exponent = 0;
  std::frexp(extent / index.segmentCell, &exponent);
  const std::uint32_t level =
      extent <= index.segmentCell ? 0 : static_cast<std::uint32_t>(exponent);
  if (level >= kLevels) return where;
  const double size = std::ldexp(index.segmentCell, static_cast<int>(level));
  where.cell.level = level;
  if (CellCoordinate(box.minX, size, where.cell.i) &&
      CellCoordinate(box.minY, size, where.cell.j)) {
    where.state = State::InCell;
  }
  return where;
}

template <typename Entry>
std::uint32_t& HeadOf(SpatialIndex& index, Chains& chains, const Entry& e) {
  switch (e.where.state) {
    case State::Pending:
      return chains.pending;
    case State::Outside:
      return chains.outside;
    case State::InCell:
      break;
  }
  return index.cells.Get(e.where.cell).first;
}

// Links entry `id` at the head of the chain that its placement names.
template <typename Entry>
void Link(SpatialIndex& index, std::vector<Entry>& entries, Chains& chains, std::uint32_t id) {
  Entry& e = entries[id];
  std::uint32_t& head = HeadOf(index, chains, e);
  e.prev = kNone;
  e.next = head;
  if (head != kNone) entries[head].prev = id;
  head = id;
}

// Takes entry `id` out of its chain; an emptied cell goes from the table.
template <typename Entry>
void Unlink(SpatialIndex& index, std::vector<Entry>& entries, Chains& chains, std::uint32_t id) {
  Entry& e = entries[id];
  if (e.next != kNone) entries[e.next].prev = e.prev;
  if (e.prev != kNone) {
    entries[e.prev].next = e.next;
  } else if (e.where.state == State::InCell) {
    Chain* chain = index.cells.Find(e.where.cell);
    chain->first = e.next;
    if (chain->first == kNone) index.cells.Remove(e.where.cell);
  } else {
    HeadOf(index, chains, e) = e.next;
  }
  e.prev = e.next = kNone;
}

template <typename Entry>
std::uint32_t TakeFree(std::vector<Entry>& entries, std::uint32_t& freeList) {
  if (freeList == kNone) {
    entries.emplace_back();
    return static_cast<std::uint32_t>(entries.size() - 1);
  }
  const std::uint32_t id = freeList;
  freeList = entries[id].next;
  entries[id] = Entry{};
  return id;
}

template <typename Entry>
void GiveFree(std::vector<Entry>& entries, std::uint32_t& freeList, std::uint32_t id) {
  entries[id] = Entry{};
  entries[id].next = freeList;
  freeList = id;
}

// Every entry is placed at most once per query: a placed one that changes
// goes back to waiting.
void PlacePoint(SpatialIndex& index, std::uint32_t id) {
  PointEntry& e = index.points[id];
  e.where = PlacementOfPoint(index, e.point);
  if (e.where.state == State::InCell) index.extent.Add(e.point->x, e.point->y);
  Link(index, index.points, index.pointChains, id);
}

void PlaceSegment(SpatialIndex& index, std::uint32_t id) {
  SegmentEntry& s = index.segments[id];
  s.where = PlacementOfSegment(index, s.a, s.b);
  if (s.where.state == State::InCell) ++index.levelCounts[s.where.cell.level];
  Link(index, index.segments, index.segmentChains, id);
}

void MakePointWait(SpatialIndex& index, std::uint32_t id) {
  Unlink(index, index.points, index.pointChains, id);
  index.points[id].where.state = State::Pending;
  Link(index, index.points, index.pointChains, id);
}

void MakeSegmentWait(SpatialIndex& index, std::uint32_t id) {
  SegmentEntry& s = index.segments[id];
  if (s.where.state == State::InCell) --index.levelCounts[s.where.cell.level];
  Unlink(index, index.segments, index.segmentChains, id);
  s.where.state = State::Pending;
  Link(index, index.segments, index.segmentChains, id);
}

// ---------------------------------------------------------------- segments at a point

// The chain links of a segment at one of its ends.
std::uint32_t& NextAt(SegmentEntry& s, const Point* p) { return s.a == p ? s.nextAtA : s.nextAtB; }
std::uint32_t& PrevAt(SegmentEntry& s, const Point* p) { return s.a == p ? s.prevAtA : s.prevAtB; }

void LinkAtPoint(SpatialIndex& index, std::uint32_t id, Point* p) {
  PointEntry& pe = index.points[p->indexSlot];
  SegmentEntry& s = index.segments[id];
  NextAt(s, p) = pe.firstSegment;
  PrevAt(s, p) = kNone;
  if (pe.firstSegment != kNone) PrevAt(index.segments[pe.firstSegment], p) = id;
  pe.firstSegment = id;
  ++pe.segmentCount;
}

void UnlinkAtPoint(SpatialIndex& index, std::uint32_t id, Point* p) {
  SegmentEntry& s = index.segments[id];
  const std::uint32_t next = NextAt(s, p);
  const std::uint32_t prev = PrevAt(s, p);
  if (next != kNone) PrevAt(index.segments[next], p) = prev;
  PointEntry& pe = index.points[p->indexSlot];
  if (prev != kNone) {
    NextAt(index.segments[prev], p) = next;
  } else {
    pe.firstSegment = next;
  }
  --pe.segmentCount;
}

// Up to this many segments at the end with fewer, its chain is walked:
// on boards of short connections that costs less than keeping the table.
constexpr std::uint32_t kChainWalked = 32;

std::uint32_t FindSegmentAlongChains(SpatialIndex& index, Point* a, Point* b);

// The segment from a to b. The first time both ends have many segments,
// the table of segments by their ends is made, and kept from then on.
std::uint32_t FindSegment(SpatialIndex& index, Point* a, Point* b) {
  if (!index.segmentsByEndsKept) {
    const std::uint32_t fewer =
        std::min(index.points[a->indexSlot].segmentCount, index.points[b->indexSlot].segmentCount);
    if (fewer <= kChainWalked) return FindSegmentAlongChains(index, a, b);
    for (std::uint32_t id = 0; id < index.segments.size(); ++id) {
      if (index.segments[id].count != 0) index.segmentsByEnds.Add(index.segments, id);
    }
    index.segmentsByEndsKept = true;
  }
  return index.segmentsByEnds.Find(index.segments, a, b);
}

// The same, found along the shorter of the two chains (for the checks).
std::uint32_t FindSegmentAlongChains(SpatialIndex& index, Point* a, Point* b) {
  Point* const via =
      index.points[a->indexSlot].segmentCount <= index.points[b->indexSlot].segmentCount ? a : b;
  for (std::uint32_t id = index.points[via->indexSlot].firstSegment; id != kNone;) {
    SegmentEntry& s = index.segments[id];
    if (s.a == a && s.b == b) return id;
    id = NextAt(s, via);
  }
  return kNone;
}

// ---------------------------------------------------------------- sizing

// Cells of about two points each way for points spread evenly over the
// extent; segments start at the same size.
void ChooseCellSizes(SpatialIndex& index) {
  const Box& e = index.extent;
  const double width = e.maxX - e.minX;
  const double height = e.maxY - e.minY;
  const double n = static_cast<double>(index.livePoints > 0 ? index.livePoints : 1);
  double cell = std::sqrt(width * height / n) * 2.0;
  const double span = std::fmax(width, height);
  if (!(cell > span / 65536.0)) cell = span / std::fmin(n, 65536.0);
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = 8.0;
  index.pointCell = cell;
  index.segmentCell = cell;
  index.sizedFor = index.livePoints;
}

// Places everything again with new cell sizes: a constant amount of work per
// entry, done once the board has grown or shrunk fourfold.
void Resize(SpatialIndex& index) {
  index.extent = Box{};
  for (const PointEntry& e : index.points) {
    if (e.point != nullptr && std::fabs(e.point->x) <= kPlaceable &&
        std::fabs(e.point->y) <= kPlaceable) {
      index.extent.Add(e.point->x, e.point->y);
    }
  }
  ChooseCellSizes(index);
  index.cells.Clear();
  index.pointChains = Chains{};
  index.segmentChains = Chains{};
  for (std::uint32_t& count : index.levelCounts) count = 0;
  for (std::uint32_t id = 0; id < index.points.size(); ++id) {
    if (index.points[id].point != nullptr) PlacePoint(index, id);
  }
  for (std::uint32_t id = 0; id < index.segments.size(); ++id) {
    if (index.segments[id].count != 0) PlaceSegment(index, id);
  }
}

// Places what waits, choosing the cell sizes again first when the board has
// changed enough.
void PlaceWaiting(SpatialIndex& index) {
  const std::size_t n = index.livePoints;
  const bool grown = n > index.sizedFor * kResizeFactor && n >= kSmallestSizing;
  const bool shrunk = n * kResizeFactor < index.sizedFor;
  if (grown || shrunk) {
    Resize(index);
    return;
  }
  while (index.pointChains.pending != kNone) {
    const std::uint32_t id = index.pointChains.pending;
    Unlink(index, index.points, index.pointChains, id);
    PlacePoint(index, id);
  }
  while (index.segmentChains.pending != kNone) {
    const std::uint32_t id = index.segmentChains.pending;
    Unlink(index, index.segments, index.segmentChains, id);
    PlaceSegment(index, id);
  }
}

// A new or moved entry: placed now on a small board, else when next asked.
bool PlaceAtOnce(const SpatialIndex& index) {
  return index.livePoints + index.liveSegments <= kPlacedAtOnce;
}

// ---------------------------------------------------------------- order

// Serials fall along a list. A record gets one between its neighbours'
// (the undo history puts records back in the middle); when there is no room
// left, the whole list is numbered again with gaps, from the tail.
constexpr std::uint32_t kSerialGap = 16;

template <typename Record>
void Renumber(Record* head) {
  Record* tail = head;
  std::uint64_t count = 0;
  for (; tail != nullptr && tail->next != nullptr; tail = tail->next) ++count;
  const std::uint64_t gap =
      std::max<std::uint64_t>(1, std::min<std::uint64_t>(kSerialGap, 0xFFFFFFFFull / (count + 2)));
  std::uint64_t serial = 0;
  for (Record* r = tail; r != nullptr; r = r->prev)
    r->serial = static_cast<std::uint32_t>(serial += gap);
}

template <typename Record>
void GiveSerial(Record* head, Record* record) {
  const std::uint64_t below = record->next != nullptr ? record->next->serial : 0;
  const std::uint64_t above = record->prev != nullptr ? record->prev->serial : 0xFFFFFFFFull;
  if (above > below + 1) {
    record->serial =
        static_cast<std::uint32_t>(record->prev == nullptr ? std::min(below + kSerialGap, above - 1)
                                                           : below + (above - below) / 2);
    return;
  }
  Renumber(head);
}

// ---------------------------------------------------------------- queries

template <typename Entry, typename Visit>
void VisitChain(const std::vector<Entry>& entries, std::uint32_t id, Visit&& visit) {
  for (; id != kNone; id = entries[id].next) visit(entries[id]);
}

// The cells of a level that may hold an entry meeting the box: `loose`
// when an entry's box may reach one cell on from its own.
struct CellRange {
  std::int64_t i0, i1, j0, j1;
};

// Cells beyond the range of placed ones hold nothing; the range is kept
// within it so that its arithmetic stays exact.
std::int64_t CellOf(double v, double size) {
  return static_cast<std::int64_t>(std::fmax(-2.1e9, std::fmin(2.1e9, std::floor(v / size))));
}

CellRange RangeOf(const WorldBox& q, double size, bool loose) {
  const std::int64_t back = loose ? 1 : 0;
  return {CellOf(q.minX, size) - back, CellOf(q.maxX, size), CellOf(q.minY, size) - back,
          CellOf(q.maxY, size)};
}

double CellsIn(const CellRange& r) {
  return (static_cast<double>(r.i1 - r.i0) + 1) * (static_cast<double>(r.j1 - r.j0) + 1);
}

template <typename Entry, typename Visit>
void VisitCells(const SpatialIndex& index, const std::vector<Entry>& entries, const CellRange& r,
                std::uint32_t level, Visit&& visit) {
  for (std::int64_t i = r.i0; i <= r.i1; ++i) {
    for (std::int64_t j = r.j0; j <= r.j1; ++j) {
      const Chain* chain = index.cells.Find(
          CellKey{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), level});
      if (chain != nullptr) VisitChain(entries, chain->first, visit);
    }
  }
}

// Calls visit for every segment in the cells that may hold one meeting the
// box (or for every placed one, when that is fewer), then for those outside.
template <typename Visit>
void ForSegmentsNear(const SpatialIndex& index, const WorldBox& q, Visit&& visit) {
  double cells = 0;
  for (std::uint32_t level = 0; level < kLevels; ++level) {
    if (index.levelCounts[level] == 0) continue;
    cells += CellsIn(RangeOf(q, std::ldexp(index.segmentCell, static_cast<int>(level)), true));
  }
  if (!(cells <= static_cast<double>(index.liveSegments))) {
    for (const SegmentEntry& s : index.segments) {
      if (s.count != 0 && s.where.state == State::InCell) visit(s);
    }
  } else {
    for (std::uint32_t level = 0; level < kLevels; ++level) {
      if (index.levelCounts[level] == 0) continue;
      const double size = std::ldexp(index.segmentCell, static_cast<int>(level));
      VisitCells(index, index.segments, RangeOf(q, size, true), level, visit);
    }
  }
  VisitChain(index.segments, index.segmentChains.outside, visit);
}

template <typename Visit>
void ForPointsNear(const SpatialIndex& index, const WorldBox& q, Visit&& visit) {
  const CellRange range = RangeOf(q, index.pointCell, false);
  if (!(CellsIn(range) <= static_cast<double>(index.livePoints))) {
    for (const PointEntry& e : index.points) {
      if (e.point != nullptr && e.where.state == State::InCell) visit(e);
    }
  } else {
    VisitCells(index, index.points, range, kPointLevel, visit);
  }
  VisitChain(index.points, index.pointChains.outside, visit);
}

// The query box made safe for cell arithmetic: what lies beyond the grid's
// range is outside and visited anyway.
WorldBox Clamped(const WorldBox& box) {
  auto clamp = [](double v) {
    return std::fmax(-2.0 * kPlaceable, std::fmin(2.0 * kPlaceable, v));
  };
  return {clamp(box.minX), clamp(box.minY), clamp(box.maxX), clamp(box.maxY)};
}

}  // namespace

// ---------------------------------------------------------------- interface

SpatialIndex* NewSpatialIndex() { return new SpatialIndex; }

void FreeSpatialIndex(SpatialIndex* index) { delete index; }

void IndexAddPoint(Board* board, Point* point) {
  NoteBoardChanged(board);
  SpatialIndex& index = *board->index;
  GiveSerial(board->points, point);
  const std::uint32_t id = TakeFree(index.points, index.freePoints);
  index.points[id].point = point;
  point->indexSlot = id;
  ++index.livePoints;
  Link(index, index.points, index.pointChains, id);
  if (PlaceAtOnce(index)) PlaceWaiting(index);
}

void IndexRemovePoint(Board* board, Point* point) {
  NoteBoardChanged(board);
  SpatialIndex& index = *board->index;
  const std::uint32_t id = point->indexSlot;
  Unlink(index, index.points, index.pointChains, id);
  GiveFree(index.points, index.freePoints, id);
  --index.livePoints;
}

void IndexMovePoint(Board* board, Point* point) {
  NoteBoardChanged(board);
  SpatialIndex& index = *board->index;
  const std::uint32_t id = point->indexSlot;
  if (index.points[id].where.state != State::Pending) MakePointWait(index, id);
  for (std::uint32_t s = index.points[id].firstSegment; s != kNone;
       s = NextAt(index.segments[s], point)) {
    if (index.segments[s].where.state != State::Pending) MakeSegmentWait(index, s);
  }
  if (PlaceAtOnce(index)) PlaceWaiting(index);
}

void IndexAddConnection(Board* board, Connection* connection) {
  NoteBoardChanged(board);
  SpatialIndex& index = *board->index;
  index.connectionsRevision = board->revision;
  GiveSerial(board->connections, connection);
  ++index.connections;
  if (connection->next == nullptr) index.tail = connection;
  const std::uint32_t twin = FindSegment(index, connection->pointA, connection->pointB);
  if (twin != kNone) {
    // One more twin: the newest or the oldest of them when it stands there
    // (the undo history puts connections back anywhere); only the oldest is
    // not covered.
    SegmentEntry& s = index.segments[twin];
    ++s.count;
    connection->segment = twin;
    if (connection->serial > s.newest->serial) s.newest = connection;
    connection->covered = 1;
    if (connection->serial < s.oldest->serial) {
      s.oldest->covered = 1;
      s.oldest = connection;
      connection->covered = 0;
    }
    return;
  }
  const std::uint32_t id = TakeFree(index.segments, index.freeSegments);
  SegmentEntry& s = index.segments[id];
  s.a = connection->pointA;
  s.b = connection->pointB;
  s.newest = s.oldest = connection;
  s.count = 1;
  connection->segment = id;
  connection->covered = 0;
  ++index.liveSegments;
  if (index.segmentsByEndsKept) index.segmentsByEnds.Add(index.segments, id);
  LinkAtPoint(index, id, s.a);
  if (s.b != s.a) LinkAtPoint(index, id, s.b);
  Link(index, index.segments, index.segmentChains, id);
  if (PlaceAtOnce(index)) PlaceWaiting(index);
}

void IndexRemoveConnection(Board* board, Connection* connection) {
  NoteBoardChanged(board);
  SpatialIndex& index = *board->index;
  index.connectionsRevision = board->revision;
  const std::uint32_t id = connection->segment;
  SegmentEntry& s = index.segments[id];
  --index.connections;
  if (index.tail == connection) index.tail = connection->prev;
  if (--s.count > 0) {
    // The next twin towards the tail becomes the newest, the next towards
    // the head the oldest (which nothing covers any more).
    if (s.newest == connection) {
      Connection* c = connection->next;
      while (c->segment != id) c = c->next;
      s.newest = c;
    }
    if (s.oldest == connection) {
      Connection* c = connection->prev;
      while (c->segment != id) c = c->prev;
      s.oldest = c;
      c->covered = 0;
    }
    return;
  }
  if (s.where.state == State::InCell) --index.levelCounts[s.where.cell.level];
  Unlink(index, index.segments, index.segmentChains, id);
  if (index.segmentsByEndsKept) index.segmentsByEnds.Remove(index.segments, id);
  UnlinkAtPoint(index, id, s.a);
  if (s.b != s.a) UnlinkAtPoint(index, id, s.b);
  GiveFree(index.segments, index.freeSegments, id);
  --index.liveSegments;
}

void VisitSegments(const Board* board, const WorldBox& box, SegmentVisitor visit, void* context) {
  SpatialIndex& index = *board->index;
  PlaceWaiting(index);
  ForSegmentsNear(index, Clamped(box), [&](const SegmentEntry& s) {
    if (s.where.state == State::Outside || Meets(BoxOf(s.a, s.b), box)) {
      visit({s.a, s.b, s.newest, s.oldest}, context);
    }
  });
}

void VisitPoints(const Board* board, const WorldBox& box, PointVisitor visit, void* context) {
  SpatialIndex& index = *board->index;
  PlaceWaiting(index);
  ForPointsNear(index, Clamped(box), [&](const PointEntry& e) {
    const Point* p = e.point;
    if (e.where.state == State::Outside ||
        (p->x >= box.minX && p->x <= box.maxX && p->y >= box.minY && p->y <= box.maxY)) {
      visit(e.point, context);
    }
  });
}

WorldBox IndexedExtent(const Board* board) {
  SpatialIndex& index = *board->index;
  PlaceWaiting(index);
  const Box& e = index.extent;
  return {e.minX, e.minY, e.maxX, e.maxY};
}

bool AllPointsInExtent(const Board* board) {
  SpatialIndex& index = *board->index;
  PlaceWaiting(index);
  return index.pointChains.outside == kNone;
}

std::size_t IndexedConnections(const Board* board) { return board->index->connections; }

std::uint64_t ConnectionsRevision(const Board* board) { return board->index->connectionsRevision; }

Connection* OldestConnection(const Board* board) { return board->index->tail; }

std::uint32_t IndexedPointSlots(const Board* board) {
  return static_cast<std::uint32_t>(board->index->points.size());
}

bool IndexHoldsPoint(const Board* board, const Point* point) {
  const SpatialIndex& index = *board->index;
  return point->indexSlot < index.points.size() && index.points[point->indexSlot].point == point;
}

// ---------------------------------------------------------------- checks

namespace {

// Whether an entry is placed where its coordinates say and is in that chain.
template <typename Entry>
bool PlacedRight(SpatialIndex& index, std::vector<Entry>& entries, Chains& chains, std::uint32_t id,
                 const Placement& expected) {
  const Entry& e = entries[id];
  if (e.where.state != expected.state) return false;
  if (e.where.state == State::InCell && !(e.where.cell == expected.cell)) return false;
  std::uint32_t at = kNone;
  if (e.where.state != State::InCell) {
    at = HeadOf(index, chains, e);
  } else if (const Chain* chain = index.cells.Find(e.where.cell)) {
    at = chain->first;
  }
  while (at != kNone && at != id) at = entries[at].next;
  return at == id;
}

const char* PointFault(SpatialIndex& index, const Point* p) {
  if (p->indexSlot >= index.points.size() || index.points[p->indexSlot].point != p) {
    return "every point has its entry in the spatial index";
  }
  if (!PlacedRight(index, index.points, index.pointChains, p->indexSlot,
                   PlacementOfPoint(index, p))) {
    return "every point lies in the index cell of its coordinates (moved through MovePoint)";
  }
  return nullptr;
}

// A segment entry as the connection list has it: its ends, its twins (the
// first and the last of them in list order), its cell.
const char* SegmentFault(SpatialIndex& index, const Connection* c,
                         std::unordered_map<std::uint32_t, std::uint32_t>& seen) {
  if (c->segment >= index.segments.size()) return "every connection has its segment";
  SegmentEntry& s = index.segments[c->segment];
  if (s.count == 0 || s.a != c->pointA || s.b != c->pointB) {
    return "a connection's segment has the connection's two ends";
  }
  if (FindSegmentAlongChains(index, s.a, s.b) != c->segment ||
      (index.segmentsByEndsKept &&
       index.segmentsByEnds.Find(index.segments, s.a, s.b) != c->segment)) {
    return "twins share one segment";
  }
  std::uint32_t& count = seen[c->segment];
  if (count == 0 && s.newest != c) return "a segment's newest twin is its first in list order";
  ++count;
  if ((c == s.oldest) != (count == s.count)) return "a segment's oldest twin is its last";
  if (c->covered != (c == s.oldest ? 0 : 1)) return "every twin but the oldest is covered";
  if (count == 1 && !PlacedRight(index, index.segments, index.segmentChains, c->segment,
                                 PlacementOfSegment(index, s.a, s.b))) {
    return "every segment lies in the index cell of its ends";
  }
  return nullptr;
}

// The chain of segments at a point holds live segments with the point as an
// end, as many as it counts; `linked` adds them up.
const char* AdjacencyFault(SpatialIndex& index, const Point* p,
                           const std::unordered_set<std::uint32_t>& live, std::size_t& linked) {
  std::uint32_t count = 0;
  for (std::uint32_t s = index.points[p->indexSlot].firstSegment; s != kNone;
       s = NextAt(index.segments[s], p), ++count) {
    const SegmentEntry& e = index.segments[s];
    if (live.count(s) == 0 || (e.a != p && e.b != p)) return "a point's segments have it as an end";
  }
  if (count != index.points[p->indexSlot].segmentCount) return "a point counts its segments";
  linked += count;
  return nullptr;
}

const char* ListsFault(SpatialIndex& index, const Board* board,
                       std::unordered_map<std::uint32_t, std::uint32_t>& seen) {
  std::size_t points = 0;
  std::uint32_t serial = 0;
  for (const Point* p = board->points; p != nullptr; p = p->next, ++points) {
    if (const char* fault = PointFault(index, p)) return fault;
    if (points > 0 && p->serial >= serial) return "point serials fall along the list";
    serial = p->serial;
  }
  if (points != index.livePoints) return "the index holds exactly the board's points";
  std::size_t connections = 0;
  const Connection* last = nullptr;
  for (const Connection* c = board->connections; c != nullptr; c = c->next, ++connections) {
    if (const char* fault = SegmentFault(index, c, seen)) return fault;
    if (connections > 0 && c->serial >= serial) return "connection serials fall along the list";
    serial = c->serial;
    last = c;
  }
  if (last != index.tail) return "the index knows the last connection of the list";
  if (connections != index.connections || seen.size() != index.liveSegments) {
    return "the index holds exactly the board's connections";
  }
  return nullptr;
}

}  // namespace

const char* IndexFault(const Board* board) {
  SpatialIndex& index = *board->index;
  PlaceWaiting(index);
  std::unordered_map<std::uint32_t, std::uint32_t> seen;
  if (const char* fault = ListsFault(index, board, seen)) return fault;
  std::unordered_set<std::uint32_t> live;
  std::size_t ends = 0;
  for (const auto& [id, count] : seen) {
    if (count != index.segments[id].count) return "a segment counts its twins";
    live.insert(id);
    ends += index.segments[id].a == index.segments[id].b ? 1 : 2;
  }
  std::size_t linked = 0;
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    if (const char* fault = AdjacencyFault(index, p, live, linked)) return fault;
  }
  return linked == ends ? nullptr : "every segment is in the chains of both its ends";
}
