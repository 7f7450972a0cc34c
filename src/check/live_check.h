#pragma once
// The design check in the editor: F3 shows it, Tab goes from finding to
// finding, and while it is shown its findings follow every change of the
// current board. While it is not shown nothing of it runs and no board is
// followed.

#include <vector>

#include "check/copper.h"
#include "check/finding_list.h"

// The check of the current board, caught up with the board now; null while
// the check is not shown or there is no board.
const CheckBoard* ShownCheck();
// Its findings in the order of the outputs (made again only when they changed).
const std::vector<ListedFinding>& ShownFindings();

// F3: the check shown or not; shown, the notice tells the count.
void ToggleCheck();

enum class VisitResult : std::uint8_t {
  NotShown,  // the check is not shown: nothing happens
  None,      // there is no finding
  Moved,     // the view is centred on the finding; the notice names it
};
// Tab (forwards) and Shift+Tab: the next or the previous finding after the
// one last gone to, around the end of the list.
VisitResult VisitFinding(bool forwards);

// Once a pass: after the board changed, the notice tells the count again.
void NoteCheckCount();
// Nothing shown or followed (the start-up state).
void ResetCheck();
// The memory the shown check holds: what it keeps of the board, its list of
// findings and the board's journal. Plain memory, outside the accounted heap.
std::size_t ShownCheckBytes();
