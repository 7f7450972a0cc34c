#include "shell/invariants.h"

#ifdef CUPREX_INVARIANTS

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "edit/state.h"
#include "model/history.h"
#include "model/spatial_index.h"
#include "model/state.h"

namespace {

[[noreturn]] void Violated(const char* what) {
  std::fprintf(stderr, "cuprex: invariant violated: %s\n", what);
  std::abort();
}

void Expect(bool condition, const char* what) {
  if (!condition) Violated(what);
}

template <typename Record>
void CheckDoublyLinked(Record* head, const char* what) {
  Record* prev = nullptr;
  for (Record* r = head; r != nullptr; r = r->next) {
    Expect(r->prev == prev, what);
    prev = r;
  }
}

void CheckBoard(const Board* b, std::unordered_set<const Point*>& points,
                std::unordered_set<const Connection*>& connections) {
  CheckDoublyLinked(b->points, "point list links");
  CheckDoublyLinked(b->connections, "connection list links");
  std::unordered_map<const Point*, std::uint32_t> ends;
  std::uint32_t count = 0;
  for (const Point* p = b->points; p != nullptr; p = p->next) {
    points.insert(p);
    ends[p] = 0;
    ++count;
  }
  Expect(count == b->pointCount, "pointCount agrees with the point list");
  for (const Connection* c = b->connections; c != nullptr; c = c->next) {
    connections.insert(c);
    Expect(ends.count(c->pointA) == 1 && ends.count(c->pointB) == 1,
           "both ends of a connection belong to its board");
    ++ends[c->pointA];
    ++ends[c->pointB];
  }
  for (const auto& [p, n] : ends) Expect(p->refCount == n, "refCount agrees with the connections");
  const char* what = nullptr;
  Expect(HistoryConsistent(b, &what), what);
}

}  // namespace

void CheckInvariants() {
  CheckDoublyLinked(BoardList, "board list links");
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (const char* fault = IndexFault(b)) Violated(fault);
  }
  std::unordered_set<const Point*> points;
  std::unordered_set<const Connection*> connections;
  if (currentBoard != nullptr) CheckBoard(currentBoard, points, connections);
  for (const Point* p : {anchorPoint, hoverPoint, prevHoverPoint}) {
    Expect(p == nullptr || points.count(p) == 1, "shell points are null or of currentBoard");
  }
  Expect(hoverConnection == nullptr || connections.count(hoverConnection) == 1,
         "hoverConnection is null or of currentBoard");
}

#else

void CheckInvariants() {}

#endif
