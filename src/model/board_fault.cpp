/*
 * Checks a board's records in stages and returns the text of the first fault, or null. BoardFault
 * runs the stages in an order that matters: list links come first, so that later walks of points
 * and connections follow lists known to end, and the group tree comes before the records that name
 * groups. GroupTreeFault fills a set of the tree's groups, which GroupsOfRecordsFault then uses
 * for its lookups.
 */
#include "model/board_fault.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/group_walk.h"
#include "model/history.h"
#include "model/spatial_index.h"
#include "model/state.h"

namespace {

// Also ends on a list that loops back: the first record met twice is reached from a different
// predecessor than its prev names. With A, B and back to A, A's prev is null but B is expected.
template <typename Record>
bool DoublyLinked(const Record* head) {
  const Record* prev = nullptr;
  for (const Record* r = head; r != nullptr; r = r->next) {
    if (r->prev != prev) return false;
    prev = r;
  }
  return true;
}

const char* LinksFault(const Board* b) {
  // A board without a prev must be the head of BoardList; one with a prev must not be, and that
  // neighbour must point back to it.
  const bool headOk = b->prev == nullptr ? BoardList == b : BoardList != b && b->prev->next == b;
  if (!headOk || (b->next != nullptr && b->next->prev != b)) return "board list links";
  if (!DoublyLinked(b->points)) return "point list links";
  if (!DoublyLinked(b->connections)) return "connection list links";
  return nullptr;
}

// Counts the ends at every point of the board, then compares.
const char* ConnectionEndsFault(const Board* b) {
  std::unordered_map<const Point*, std::uint32_t> ends;
  std::uint32_t count = 0;
  for (const Point* p = b->points; p != nullptr; p = p->next, ++count) ends[p] = 0;
  if (count != b->pointCount) return "pointCount agrees with the point list";
  for (const Connection* c = b->connections; c != nullptr; c = c->next) {
    const auto a = ends.find(c->pointA);
    const auto z = ends.find(c->pointB);
    if (a == ends.end() || z == ends.end()) return "both ends of a connection belong to its board";
    // A connection with both ends at the same point counts twice there, so that point needs a
    // refCount of 2 from it alone.
    ++a->second;
    ++z->second;
  }
  for (const auto& [p, n] : ends) {
    if (p->refCount != n) return "refCount agrees with the connections";
  }
  return nullptr;
}

// The group tree's links, walked without recursion (trees from files are deep).
const char* GroupTreeFault(const Board* b, std::unordered_set<const Group*>& groups) {
  const Group* g = b->groups;
  if (g != nullptr && (g->prev != nullptr || g->parent != nullptr)) {
    return "the first top-level group has no prev and no parent";
  }
  for (; g != nullptr; g = NextInTree<const Group>(g, nullptr)) {
    groups.insert(g);
    if (g->board != b) return "a group names the board of its tree";
    // Comparing each sibling's parent with its predecessor's carries the check along the whole
    // chain, starting from the first child, whose parent is tested below.
    if (g->next != nullptr && (g->next->prev != g || g->next->parent != g->parent)) {
      return "siblings are linked both ways under one parent";
    }
    if (g->children != nullptr && (g->children->parent != g || g->children->prev != nullptr)) {
      return "the first child names its parent and has no prev";
    }
  }
  return nullptr;
}

// Looks group pointers up in the set without following them, so a pointer to a freed group is
// never read. A null group is allowed. The set must hold the complete tree, which it does only
// after GroupTreeFault has returned null.
const char* GroupsOfRecordsFault(const Board* b, const std::unordered_set<const Group*>& groups) {
  for (const Point* p = b->points; p != nullptr; p = p->next) {
    if (p->group != nullptr && groups.count(p->group) == 0)
      return "a point's group is of its board";
  }
  for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
    if (o->group != nullptr && groups.count(o->group) == 0) {
      return "an outline's group is of its board";
    }
    if (!DoublyLinked(o->vertices)) return "outline vertex links";
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
      if (v->outline != o) return "a vertex names its outline";
    }
  }
  return nullptr;
}

}  // namespace

const char* BoardFault(const Board* board) {
  if (const char* fault = LinksFault(board)) return fault;
  if (const char* fault = ConnectionEndsFault(board)) return fault;
  std::unordered_set<const Group*> groups;
  if (const char* fault = GroupTreeFault(board, groups)) return fault;
  if (const char* fault = GroupsOfRecordsFault(board, groups)) return fault;
  const char* what = nullptr;
  if (!HistoryConsistent(board, &what)) return what;
  // Tested here because IndexFault is meant for a board that has an index.
  if (board->index == nullptr) return "the board has its spatial index";
  return IndexFault(board);
}
