/*
 * Steps through the group tree by its parent, child and sibling links alone, so no list of visible
 * rows is kept. Expanding and collapsing only change a flag, which the two steps read to decide
 * whether to enter a group's children. A step that finds no neighbour leaves the caller's pointer
 * where it was.
 */
#include "groups/group_tree.h"

#include "model/group_walk.h"

namespace {

bool IsExpanded(const Group* group) { return (group->flags & Expanded) != 0; }

// The group must have children; null is not tested.
Group* LastChild(Group* group) {
  Group* child = group->children;
  while (child->next != nullptr) child = child->next;
  return child;
}

}  // namespace

void SetGroupDepths(Board* board) {
  if (board == nullptr) return;
  for (Group* g = board->groups; g != nullptr; g = NextInTree<Group>(g, nullptr)) {
    // Relies on the walk reaching a parent before its children.
    g->depth = g->parent != nullptr ? g->parent->depth + 1 : 1;
  }
}

bool StepDown(Group*& group) {
  if (group == nullptr) return false;
  if (IsExpanded(group) && group->children != nullptr) {
    group = group->children;
    return true;
  }
  // The group itself, then its ancestors: the nearest with a next sibling.
  for (Group* g = group; g != nullptr; g = g->parent) {
    if (g->next != nullptr) {
      group = g->next;
      return true;
    }
  }
  return false;
}

bool StepUp(Group*& group) {
  if (group == nullptr) return false;
  if (group->prev != nullptr) {
    // With A expanded over B and C, stepping up from A's next sibling lands on C, not on A.
    group = group->prev;
    while (IsExpanded(group) && group->children != nullptr) group = LastChild(group);
    return true;
  }
  if (group->parent != nullptr) {
    group = group->parent;
    return true;
  }
  return false;
}

bool ExpandGroup(Group* group) {
  if (group == nullptr || group->children == nullptr || IsExpanded(group)) return false;
  group->flags |= Expanded;
  return true;
}

bool CollapseGroup(Group* group) {
  if (group == nullptr || !IsExpanded(group)) return false;
  group->flags &= static_cast<std::uint8_t>(~Expanded);
  return true;
}
