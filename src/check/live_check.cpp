/*
 * Keeps the design check in step with the current board while it is shown, and moves the view from
 * finding to finding. ShownCheck brings the check up to date, ShownFindings turns it into an
 * ordered list, and VisitFinding searches that list for the neighbour of a saved copy of the last
 * finding visited, so the walk goes on after the list is made again. Turning the check off or
 * resetting it forgets the check and the list together.
 */
#include "check/live_check.h"

#include <algorithm>
#include <cmath>

#include "check/catch_up.h"
#include "check/finding_text.h"
#include "check/state.h"
#include "model/change_journal.h"
#include "model/state.h"
#include "platform/state.h"
#include "view/state.h"

namespace {

// The list as last made, and what it was made from.
struct Listed {
  std::vector<ListedFinding> findings;
  // Both stamps are compared with the check's own; a difference in either makes ShownFindings
  // build the list again.
  std::uint64_t generation = 0;
  std::uint64_t changes = 0;
};
Listed listed;

}  // namespace

const CheckBoard* ShownCheck() {
  if (!checkShown || currentBoard == nullptr) return nullptr;
  CatchUp(liveCheck, currentBoard);
  return &liveCheck;
}

// The reference is to the one shared list, so a later call may replace what it holds.
const std::vector<ListedFinding>& ShownFindings() {
  const CheckBoard* check = ShownCheck();
  if (check == nullptr) {
    listed = Listed{};
  } else if (listed.generation != check->generation || listed.changes != check->findings.changes) {
    listed = {ListFindings(*check), check->generation, check->findings.changes};
  }
  return listed.findings;
}

void ToggleCheck() {
  checkShown = !checkShown;
  visitedAny = false;
  if (!checkShown) {
    ForgetCheck(liveCheck);
    listed = Listed{};
    return;
  }
  const CheckBoard* check = ShownCheck();
  notice = check != nullptr ? CountText(check->findings.live, check->capped) : CountText(0, false);
  // This revision's count is told already, so NoteCheckCount stays quiet until the board changes
  // again.
  countShownFor = currentBoard != nullptr ? currentBoard->revision : 0;
}

VisitResult VisitFinding(bool forwards) {
  if (!checkShown) return VisitResult::NotShown;
  const std::vector<ListedFinding>& list = ShownFindings();
  if (list.empty()) return VisitResult::None;
  std::size_t at = forwards ? 0 : list.size() - 1;
  if (visitedAny && forwards) {
    // The search goes by order, not by index, so it works even when the visited finding is gone.
    // With three findings and the last one visited, upper_bound gives 3, which wraps to 0;
    // backwards from the first, lower_bound gives 0, which wraps to 2.
    at = std::upper_bound(list.begin(), list.end(), visited, FindingBefore) - list.begin();
    if (at == list.size()) at = 0;
  } else if (visitedAny) {
    at = std::lower_bound(list.begin(), list.end(), visited, FindingBefore) - list.begin();
    at = at == 0 ? list.size() - 1 : at - 1;
  }
  const ListedFinding& finding = list[at];
  visited = finding;
  visitedAny = true;
  // A place that is no number (copper beyond any range) leaves the view.
  if (std::isfinite(finding.x) && std::isfinite(finding.y)) {
    originX = finding.x;
    originY = finding.y;
  }
  notice = VisitText(at + 1, list.size(), finding, liveCheck.settings);
  return VisitResult::Moved;
}

void NoteCheckCount() {
  if (!checkShown || currentBoard == nullptr || currentBoard->revision == countShownFor) return;
  countShownFor = currentBoard->revision;
  // What the change itself has to say comes first; the count follows the next change.
  if (!notice.empty()) return;
  const CheckBoard* check = ShownCheck();
  notice = CountText(check->findings.live, check->capped);
}

void ResetCheck() {
  ForgetCheck(liveCheck);
  listed = Listed{};
  checkShown = false;
  visitedAny = false;
  visited = ListedFinding{};
  countShownFor = 0;
}

std::size_t ShownCheckBytes() {
  if (!checkShown) return 0;
  const std::size_t journal = currentBoard != nullptr ? JournalBytes(currentBoard) : 0;
  return CheckBytes(liveCheck) + listed.findings.capacity() * sizeof(ListedFinding) + journal;
}
