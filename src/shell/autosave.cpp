#include "shell/autosave.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "edit/state.h"
#include "files/recovery.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/error_line.h"
#include "platform/modal_loop.h"
#include "platform/pacing.h"
#include "platform/recovery_store.h"
#include "platform/translation.h"
#include "render/status_bar.h"

namespace {

constexpr std::uint64_t kDefaultSeconds = 60;
constexpr std::uint64_t kMaxSeconds = 366 * 24 * 3600;

std::uint64_t intervalMs = kDefaultSeconds * 1000;  // 0: no autosave
bool pending = false;            // a modified board has a change that its copy does not hold
std::uint64_t pendingSince = 0;  // clock time the autosave first saw that (or the last failure)
bool failureShown = false;       // a failed copy was shown on the message line once
FileOutcome unshown;             // a copy written beside failed: shown once no edit goes on
// While a copy is written beside, the editor looks for its result this often.
constexpr std::uint64_t kWriterCheckMs = 250;

std::uint64_t IntervalFromEnvironment() {
  const char* text = std::getenv("CUPREX_AUTOSAVE_SECONDS");
  if (text == nullptr) return kDefaultSeconds * 1000;
  const std::string_view value(text);
  std::uint64_t seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
      seconds > kMaxSeconds) {
    WriteErrorLine(
        Tr("cuprex: CUPREX_AUTOSAVE_SECONDS musi byt cely pocet sekund (0 vypne kopie); kopie "
           "se pisou kazdych 60 s"));
    return kDefaultSeconds * 1000;
  }
  return seconds * 1000;
}

void ShowFailureOnce(const FileOutcome& outcome) {
  if (outcome.ok || failureShown) return;
  failureShown = true;
  ShowMessage(outcome.message);
  WaitForKey();
  DrawStatusBar();
}

// Boards saved or undone back to their file lose their copies; whether a
// modified board has a change that its copy does not hold.
bool AnyCopyDue() {
  bool due = false;
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (!BoardModified(b)) {
      DropRecoveryCopyIfSaved(b);
    } else if (!RecoveryCopyCurrent(b)) {
      due = true;
    }
  }
  return due;
}

// Stops at a failure here (the directory cannot be made): every board's
// copy would fail the same way.
FileOutcome KeepDueCopies() {
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (!BoardModified(b) || RecoveryCopyCurrent(b)) continue;
    const FileOutcome outcome = KeepRecoveryCopy(b, true);
    if (!outcome.ok) return outcome;
  }
  return {};
}

}  // namespace

void ResetAutosave() {
  intervalMs = IntervalFromEnvironment();
  pending = false;
  pendingSince = 0;
  failureShown = false;
  unshown = {};
}

void AutosaveBetweenPasses() {
  const std::uint64_t now = ClockMilliseconds();
  if (const FileOutcome ended = TakeRecoveryFailure(); !ended.ok) {
    pending = true;
    pendingSince = now;  // the next interval tries again
    if (unshown.ok) unshown = ended;
  }
  // A message that waits for a key never cuts into a drag or a connection.
  if (!unshown.ok && EditState == EditMode::Idle) {
    ShowFailureOnce(unshown);
    unshown = {};
  }
  if (BesideRunning()) WakeAt(now + kWriterCheckMs);
  if (!AnyCopyDue()) {
    pending = false;
    return;
  }
  if (!pending) {
    pending = true;
    pendingSince = now;
  }
  if (intervalMs == 0 || EditState != EditMode::Idle) return;
  if (now - pendingSince < intervalMs) {
    WakeAt(pendingSince + intervalMs);
    return;
  }
  pending = false;
  ShowFailureOnce(KeepDueCopies());
}
