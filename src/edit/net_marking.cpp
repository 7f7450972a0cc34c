#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edit/commands.h"

namespace {

// The board's connections with their ends numbered densely, and for every
// end the connections that meet there (compressed rows).
struct NetGraph {
  std::vector<Connection*> connections;
  std::vector<std::uint32_t> endA;
  std::vector<std::uint32_t> endB;
  std::vector<std::uint32_t> rowStart;  // per end, into `incident`; one more at the end
  std::vector<std::uint32_t> incident;  // connection indices
  std::unordered_map<const Point*, std::uint32_t> endIndex;
};

std::uint32_t EndIndexOf(NetGraph& graph, const Point* point) {
  const auto [it, added] =
      graph.endIndex.try_emplace(point, static_cast<std::uint32_t>(graph.endIndex.size()));
  return it->second;
}

// Clears every mark while it collects the connections, so one walk does both.
void BuildNetGraph(Board* board, NetGraph& graph) {
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    c->netMark = 0;
    graph.connections.push_back(c);
  }
  const std::size_t count = graph.connections.size();
  graph.endA.resize(count);
  graph.endB.resize(count);
  graph.endIndex.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    graph.endA[i] = EndIndexOf(graph, graph.connections[i]->pointA);
    graph.endB[i] = EndIndexOf(graph, graph.connections[i]->pointB);
  }
  const std::size_t ends = graph.endIndex.size();
  graph.rowStart.assign(ends + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ++graph.rowStart[graph.endA[i] + 1];
    ++graph.rowStart[graph.endB[i] + 1];
  }
  for (std::size_t e = 0; e < ends; ++e) graph.rowStart[e + 1] += graph.rowStart[e];
  graph.incident.resize(2 * count);
  std::vector<std::uint32_t> fill(graph.rowStart.begin(), graph.rowStart.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    graph.incident[fill[graph.endA[i]]++] = static_cast<std::uint32_t>(i);
    graph.incident[fill[graph.endB[i]]++] = static_cast<std::uint32_t>(i);
  }
}

// Marks every connection reachable from the given ends through shared point
// records. An explicit work list: a chain of any length takes no stack.
void FloodFrom(NetGraph& graph, std::vector<std::uint32_t> work) {
  std::vector<bool> entered(graph.endIndex.size(), false);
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
  if (connection == nullptr) {
    for (Connection* c = board->connections; c != nullptr; c = c->next) c->netMark = 0;
    return;
  }
  NetGraph graph;
  BuildNetGraph(board, graph);
  // Points are joined by identity, never by position. An end that no
  // connection of the board uses starts no flood.
  std::vector<std::uint32_t> start;
  for (const Point* end : {connection->pointA, connection->pointB}) {
    const auto it = graph.endIndex.find(end);
    if (it != graph.endIndex.end()) start.push_back(it->second);
  }
  FloodFrom(graph, std::move(start));
}
