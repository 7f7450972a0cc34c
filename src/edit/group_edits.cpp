/*
 * Changes a board's group tree, with each change between BeginStep and EndStep. Subtree lists a
 * group with its descendants; GroupHoldsNothing and EditRemoveEmptyGroup turn that list into a set
 * to match owners by. The removal does not test for emptiness itself, so the caller must ask
 * GroupHoldsNothing first.
 */
#include "edit/group_edits.h"

#include <unordered_set>
#include <vector>

#include "model/create.h"
#include "model/group_walk.h"
#include "model/history.h"
#include "model/state.h"

namespace {

// The group and every group below it, parents before their children.
template <typename G>
std::vector<G*> Subtree(G* group) {
  std::vector<G*> groups;
  for (G* g = group; g != nullptr; g = NextInTree<G>(g, group)) groups.push_back(g);
  return groups;
}

}  // namespace

Group* EditNewGroupAfter(Board* board, Group* after) {
  if (board == nullptr) return nullptr;
  Group* made = nullptr;
  BeginStep(board);
  NewGroupAfter(made, board, after != nullptr ? after->parent : nullptr, after);
  EndStep();
  return made;
}

Group* EditNewChildGroup(Board* board, Group* parent) {
  if (board == nullptr) return nullptr;
  Group* made = nullptr;
  BeginStep(board);
  NewGroup(made, board, parent);
  EndStep();
  return made;
}

void EditRenameGroup(Board* board, Group* group, std::string_view name) {
  if (board == nullptr || group == nullptr || group->name.View() == name) return;
  BeginStep(board);
  RenameGroup(board, group, name);
  EndStep();
}

bool GroupHoldsNothing(const Board* board, const Group* group) {
  const std::vector<const Group*> groups = Subtree(group);
  // With a set, one pass over the points and one over the outlines suffice, however many groups
  // the subtree has.
  const std::unordered_set<const Group*> below(groups.begin(), groups.end());
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    if (below.count(p->group) != 0) return false;
  }
  for (const Outline* o = board->outlines; o != nullptr; o = o->next) {
    // An outline without vertices does not count as content; the removal deletes it along with its
    // group.
    if (o->vertices != nullptr && below.count(o->group) != 0) return false;
  }
  return true;
}

void EditRemoveEmptyGroup(Board* board, Group* group) {
  const std::vector<Group*> groups = Subtree(group);
  const std::unordered_set<const Group*> below(groups.begin(), groups.end());
  // Both this and the test of currentGroup are read now, while the groups still exist.
  Group* const parent = group->parent;
  const bool current = below.count(currentGroup) != 0;
  BeginStep(board);
  for (Outline* o = board->outlines; o != nullptr;) {
    // Saved before DeleteOutline can take o out of the list.
    Outline* const next = o->next;
    if (below.count(o->group) != 0) DeleteOutline(board, o);
    o = next;
  }
  // Children before their parents: a group goes only when it has none left.
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) DeleteGroup(board, *g);
  EndStep();
  // Even if currentGroup was a deeper descendant, the removed group's own parent takes over.
  // board->groups is read after the deletions, so it cannot name a group just removed.
  if (current) currentGroup = parent != nullptr ? parent : board->groups;
}
