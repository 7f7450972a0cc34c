#include "edit/net_marking.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "model/board_revision.h"
#include "model/spatial_index.h"

namespace {

// The board's connections (in list order) with their ends numbered, and for
// every end the connections that meet there (compressed rows).
struct NetGraph {
  std::size_t count = 0;
  std::vector<std::uint32_t> endA;
  std::vector<std::uint32_t> endB;
  std::vector<std::uint32_t> rowStart;  // per end, into `incident`; one more at the end
  std::vector<std::uint32_t> incident;  // connection indices
  std::vector<std::uint8_t> marked;     // per connection: in the net
};

// An end is numbered by its slot in the spatial index.
void CollectConnections(const Board* board, NetGraph& graph) {
  const std::size_t count = IndexedConnections(board);
  graph.endA.reserve(count);
  graph.endB.reserve(count);
  for (const Connection* c = board->connections; c != nullptr; c = c->next) {
    graph.endA.push_back(c->pointA->indexSlot);
    graph.endB.push_back(c->pointB->indexSlot);
  }
  graph.count = graph.endA.size();
}

void BuildIncidence(NetGraph& graph, std::uint32_t endCount) {
  const std::size_t count = graph.count;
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
// records, in `marked`: the records themselves are written once, in list
// order, by the caller. An explicit work list: a chain of any length takes
// no stack.
void Flood(NetGraph& graph, std::uint32_t endCount, std::vector<std::uint32_t> work) {
  graph.marked.assign(graph.count, 0);
  std::vector<bool> entered(endCount, false);
  for (std::uint32_t e : work) entered[e] = true;
  while (!work.empty()) {
    const std::uint32_t end = work.back();
    work.pop_back();
    for (std::uint32_t k = graph.rowStart[end]; k < graph.rowStart[end + 1]; ++k) {
      const std::uint32_t i = graph.incident[k];
      if (graph.marked[i] != 0) continue;
      graph.marked[i] = 1;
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
  const std::uint32_t endCount = IndexedPointSlots(board);
  BuildIncidence(graph, endCount);
  // Points are joined by identity, never by position. A point of another
  // board starts no flood.
  std::vector<std::uint32_t> start;
  for (const Point* end : {connection->pointA, connection->pointB}) {
    if (IndexHoldsPoint(board, end)) start.push_back(end->indexSlot);
  }
  Flood(graph, endCount, std::move(start));
  std::size_t i = 0;
  for (Connection* c = board->connections; c != nullptr; c = c->next)
    c->netMark = graph.marked[i++];
}
