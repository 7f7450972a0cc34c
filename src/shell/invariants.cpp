/*
 * Cross-checks the editor's global state and aborts with a message at the first broken rule;
 * without CUPREX_INVARIANTS the check is an empty function. List links and indexes are checked for
 * every board, the contents only for currentBoard. Walking the contents fills sets of points,
 * connections and groups, and the global pointers are then looked up in those sets, so even a
 * stale one is tested without being read through. The sets must therefore be filled before the
 * lookups.
 */
#include "shell/invariants.h"

#ifdef CUPREX_INVARIANTS

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "edit/state.h"
#include "model/group_walk.h"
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

// The head must have a null prev and each later record must point back to the one just left. This
// also ends the walk on a loop: in A, B, C and back to B, B's prev is A, not C. Lists that passed
// can be walked again without that test.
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
    // Entered at zero so that a point without connections is compared as well, and so that the
    // map's keys are exactly the board's points.
    ends[p] = 0;
    ++count;
  }
  Expect(count == b->pointCount, "pointCount agrees with the point list");
  for (const Connection* c = b->connections; c != nullptr; c = c->next) {
    connections.insert(c);
    // Must come before the increments, because operator[] would add a foreign point to the map.
    Expect(ends.count(c->pointA) == 1 && ends.count(c->pointB) == 1,
           "both ends of a connection belong to its board");
    ++ends[c->pointA];
    ++ends[c->pointB];
  }
  // A connection counts once at each end, so a point where three connections meet needs a refCount
  // of 3.
  for (const auto& [p, n] : ends) Expect(p->refCount == n, "refCount agrees with the connections");
  const char* what = nullptr;
  Expect(HistoryConsistent(b, &what), what);
}

// The group tree's links, walked without recursion (trees from files are deep).
void CheckGroupTree(const Board* b, std::unordered_set<const Group*>& groups) {
  const Group* g = b->groups;
  Expect(g == nullptr || g->prev == nullptr, "the first top-level group has no prev");
  for (; g != nullptr; g = NextInTree<const Group>(g, nullptr)) {
    groups.insert(g);
    Expect(g->board == b, "a group names the board of its tree");
    // Tested before the loop steps on from g, so a wrong link is reported before the walk follows
    // it.
    Expect(g->next == nullptr || (g->next->prev == g && g->next->parent == g->parent),
           "siblings are linked both ways under one parent");
    Expect(g->children == nullptr || (g->children->parent == g && g->children->prev == nullptr),
           "the first child names its parent and has no prev");
  }
}

// Needs the set CheckGroupTree filled for the same board. A record without a group is allowed.
void CheckGroupsOfRecords(const Board* b, const std::unordered_set<const Group*>& groups) {
  for (const Point* p = b->points; p != nullptr; p = p->next) {
    Expect(p->group == nullptr || groups.count(p->group) == 1, "a point's group is of its board");
  }
  for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
    Expect(o->group == nullptr || groups.count(o->group) == 1,
           "an outline's group is of its board");
    CheckDoublyLinked(o->vertices, "outline vertex links");
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
      Expect(v->outline == o, "a vertex names its outline");
    }
  }
}

// Compares addresses only, so the outline asked about is not read.
bool HasOutline(const Board* b, const Outline* outline) {
  for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
    if (o == outline) return true;
  }
  return false;
}

// The outline being drawn: of currentBoard and currentGroup, in the step
// that Esc takes back.
void CheckDrawnOutline() {
  // Compares two truth values, so both the mode without an outline and an outline in another mode
  // fail.
  Expect((EditState == EditMode::Outlining) == (drawnOutline != nullptr),
         "an outline is drawn exactly while Outlining");
  if (drawnOutline == nullptr) return;
  Expect(currentBoard != nullptr && HasOutline(currentBoard, drawnOutline),
         "the outline being drawn is of currentBoard");
  // The outline was found in the board's list just above, so its group can be read here.
  Expect(currentGroup != nullptr && drawnOutline->group == currentGroup,
         "the outline being drawn is of currentGroup");
  Expect(StepOpenOn(currentBoard), "the outline being drawn is in an open step");
}

}  // namespace

void CheckInvariants() {
  CheckDoublyLinked(BoardList, "board list links");
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (const char* fault = IndexFault(b)) Violated(fault);
  }
  std::unordered_set<const Point*> points;
  std::unordered_set<const Connection*> connections;
  std::unordered_set<const Group*> groups;
  // Without a current board the sets stay empty, so a currentGroup, point or hoverConnection that
  // is not null fails below.
  if (currentBoard != nullptr) {
    CheckBoard(currentBoard, points, connections);
    CheckGroupTree(currentBoard, groups);
    CheckGroupsOfRecords(currentBoard, groups);
  }
  Expect(currentGroup == nullptr || groups.count(currentGroup) == 1,
         "currentGroup is null or of currentBoard");
  CheckDrawnOutline();
  for (const Point* p : {anchorPoint, hoverPoint, prevHoverPoint}) {
    Expect(p == nullptr || points.count(p) == 1, "shell points are null or of currentBoard");
  }
  Expect(hoverConnection == nullptr || connections.count(hoverConnection) == 1,
         "hoverConnection is null or of currentBoard");
}

#else

void CheckInvariants() {}

#endif
