#pragma once
// Walking a group tree in pre-order, parents before their children, through
// the links instead of the call stack: trees from files can be hundreds of
// thousands of levels deep.

// The group after g below `root` (root included when the walk starts at it);
// with a null root, the whole board's forest. Null after the last.
template <typename G>
G* NextInTree(G* g, const G* root) {
  if (g->children != nullptr) return g->children;
  while (g != root && g->next == nullptr) g = g->parent;
  return g == root ? nullptr : g->next;
}
