/*
 * Checks the boards and the global pointers into them, and aborts with a line on standard error at
 * the first rule broken. The order matters: BoardFault goes over every board, then currentBoard is
 * looked up in BoardList, and only then are the held records looked up through currentBoard, which
 * would be unsound to read if it were stale.
 */
#include "shell/invariants.h"

#ifdef CUPREX_INVARIANTS

#include <cstdio>
#include <cstdlib>

#include "edit/state.h"
#include "model/board_fault.h"
#include "model/group_walk.h"
#include "model/history.h"
#include "model/state.h"

namespace {

[[noreturn]] void Violated(const char* what) {
  std::fprintf(stderr, "cuprex: invariant violated: %s\n", what);
  std::abort();
}

// Returns only when the condition holds, so the checks after a call may build on it.
void Expect(bool condition, const char* what) {
  if (!condition) Violated(what);
}

// Compares addresses only: a stale pointer is found without reading it.
template <typename Record>
bool InList(const Record* head, const Record* record) {
  for (const Record* r = head; r != nullptr; r = r->next) {
    if (r == record) return true;
  }
  return false;
}

bool InGroupTree(const Board* b, const Group* group) {
  for (const Group* g = b->groups; g != nullptr; g = NextInTree<const Group>(g, nullptr)) {
    if (g == group) return true;
  }
  return false;
}

// The outline being drawn: of currentBoard and currentGroup, in the step
// that Esc takes back.
void CheckDrawnOutline() {
  // Comparing the two truth values catches both cases: a pointer left over after the mode ended,
  // and the mode without an outline.
  Expect((EditState == EditMode::Outlining) == (drawnOutline != nullptr),
         "an outline is drawn exactly while Outlining");
  if (drawnOutline == nullptr) return;
  Expect(currentBoard != nullptr && InList(currentBoard->outlines, drawnOutline),
         "the outline being drawn is of currentBoard");
  Expect(currentGroup != nullptr && drawnOutline->group == currentGroup,
         "the outline being drawn is of currentGroup");
  Expect(StepOpenOn(currentBoard), "the outline being drawn is in an open step");
}

// What the editor and the shell hold of currentBoard.
void CheckHeldRecords() {
  const Board* b = currentBoard;
  Expect(currentGroup == nullptr || (b != nullptr && InGroupTree(b, currentGroup)),
         "currentGroup is null or of currentBoard");
  CheckDrawnOutline();
  // With no current board these pointers have to be null too, as there is no list they could be
  // in.
  for (const Point* p : {anchorPoint, hoverPoint, prevHoverPoint}) {
    Expect(p == nullptr || (b != nullptr && InList(b->points, p)),
           "shell points are null or of currentBoard");
  }
  Expect(hoverConnection == nullptr || (b != nullptr && InList(b->connections, hoverConnection)),
         "hoverConnection is null or of currentBoard");
}

}  // namespace

void CheckInvariants() {
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (const char* fault = BoardFault(b)) Violated(fault);
  }
  Expect(currentBoard == nullptr || InList(BoardList, currentBoard),
         "currentBoard is null or of BoardList");
  CheckHeldRecords();
}

#else

void CheckInvariants() {}

#endif
