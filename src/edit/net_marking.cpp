#include "edit/net_marking.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "model/board_revision.h"

namespace {

// Dense numbers for the points at the ends of a board's connections: an
// open-addressing table keyed by the record's address, so that numbering
// costs no allocation per point. It grows when half full.
class EndNumbering {
 public:
  explicit EndNumbering(std::size_t expectedEnds) { Resize(expectedEnds); }
  // The point's number, given the next free one when it is new.
  std::uint32_t Number(const Point* point) {
    Entry& entry = slots_[SlotOf(point)];
    if (entry.point == nullptr) {
      entry = {point, count_++};
      if (2 * static_cast<std::size_t>(count_) > slots_.size()) Resize(count_);
      return count_ - 1;
    }
    return entry.number;
  }
  // The point's number, or false when no connection end is that point.
  bool Find(const Point* point, std::uint32_t& number) const {
    const Entry& entry = slots_[SlotOf(point)];
    number = entry.number;
    return entry.point != nullptr;
  }
  std::uint32_t Count() const { return count_; }

 private:
  struct Entry {
    const Point* point;
    std::uint32_t number;
  };

  // The point's slot, or the empty one where it would go.
  std::size_t SlotOf(const Point* point) const {
    const std::size_t mask = slots_.size() - 1;
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(point));
    // Records made one after another lie side by side; keeping neighbours in
    // neighbouring slots within each 4 MiB window saves a cache miss per
    // lookup. The windows themselves are scattered.
    const std::uint64_t window = (bits >> 22) * 0x9E3779B97F4A7C15ull;
    std::size_t slot = static_cast<std::size_t>(((bits >> 4) ^ (window >> 40)) & mask);
    while (slots_[slot].point != nullptr && slots_[slot].point != point) slot = (slot + 1) & mask;
    return slot;
  }
  // At least four slots per entry, keeping what is there.
  void Resize(std::size_t entries) {
    std::size_t size = 16;
    while (size < 4 * entries) size *= 2;
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(size, Entry{nullptr, 0});
    for (const Entry& entry : old) {
      if (entry.point != nullptr) slots_[SlotOf(entry.point)] = entry;
    }
  }

  std::vector<Entry> slots_;  // a power of two in size
  std::uint32_t count_ = 0;
};

// The board's connections with their ends numbered, and for every end the
// connections that meet there (compressed rows).
struct NetGraph {
  std::vector<Connection*> connections;
  std::vector<std::uint32_t> endA;
  std::vector<std::uint32_t> endB;
  std::vector<std::uint32_t> rowStart;  // per end, into `incident`; one more at the end
  std::vector<std::uint32_t> incident;  // connection indices
};

// Clears every mark while it collects the connections, so one walk does both.
void CollectConnections(Board* board, NetGraph& graph) {
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    c->netMark = 0;
    graph.connections.push_back(c);
  }
}

void NumberEnds(NetGraph& graph, EndNumbering& ends) {
  const std::size_t count = graph.connections.size();
  graph.endA.resize(count);
  graph.endB.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    graph.endA[i] = ends.Number(graph.connections[i]->pointA);
    graph.endB[i] = ends.Number(graph.connections[i]->pointB);
  }
}

void BuildIncidence(NetGraph& graph, std::uint32_t endCount) {
  const std::size_t count = graph.connections.size();
  graph.rowStart.assign(endCount + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ++graph.rowStart[graph.endA[i] + 1];
    ++graph.rowStart[graph.endB[i] + 1];
  }
  for (std::uint32_t e = 0; e < endCount; ++e) graph.rowStart[e + 1] += graph.rowStart[e];
  graph.incident.resize(2 * count);
  std::vector<std::uint32_t> fill(graph.rowStart.begin(), graph.rowStart.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    graph.incident[fill[graph.endA[i]]++] = static_cast<std::uint32_t>(i);
    graph.incident[fill[graph.endB[i]]++] = static_cast<std::uint32_t>(i);
  }
}

// Marks every connection reachable from the given ends through shared point
// records. An explicit work list: a chain of any length takes no stack.
void Flood(NetGraph& graph, std::uint32_t endCount, std::vector<std::uint32_t> work) {
  std::vector<bool> entered(endCount, false);
  for (std::uint32_t e : work) entered[e] = true;
  while (!work.empty()) {
    const std::uint32_t end = work.back();
    work.pop_back();
    for (std::uint32_t k = graph.rowStart[end]; k < graph.rowStart[end + 1]; ++k) {
      const std::uint32_t i = graph.incident[k];
      Connection* c = graph.connections[i];
      if (c->netMark == 1) continue;
      c->netMark = 1;
      for (std::uint32_t other : {graph.endA[i], graph.endB[i]}) {
        if (!entered[other]) {
          entered[other] = true;
          work.push_back(other);
        }
      }
    }
  }
}

}  // namespace

void MarkNet(Board* board, Connection* connection) {
  if (board == nullptr) return;
  NoteBoardChanged(board);
  if (connection == nullptr) {
    for (Connection* c = board->connections; c != nullptr; c = c->next) c->netMark = 0;
    return;
  }
  NetGraph graph;
  CollectConnections(board, graph);
  EndNumbering ends(board->pointCount);
  NumberEnds(graph, ends);
  BuildIncidence(graph, ends.Count());
  // Points are joined by identity, never by position. An end that no
  // connection of the board uses starts no flood.
  std::vector<std::uint32_t> start;
  for (const Point* end : {connection->pointA, connection->pointB}) {
    std::uint32_t number = 0;
    if (ends.Find(end, number)) start.push_back(number);
  }
  Flood(graph, ends.Count(), std::move(start));
}
