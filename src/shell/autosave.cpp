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
#include "render/status_bar.h"

namespace {

constexpr std::uint64_t kDefaultSeconds = 60;
constexpr std::uint64_t kMaxSeconds = 366 * 24 * 3600;

std::uint64_t intervalMs = kDefaultSeconds * 1000;  // 0: no autosave
std::uint32_t pendingBoard = 0;  // serial of the board whose change the copy does not hold
std::uint64_t pendingSince = 0;  // clock time the tick first saw that change
bool failureShown = false;       // a failed copy was shown on the message line once

std::uint64_t IntervalFromEnvironment() {
  const char* text = std::getenv("CUPREX_AUTOSAVE_SECONDS");
  if (text == nullptr) return kDefaultSeconds * 1000;
  const std::string_view value(text);
  std::uint64_t seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
      seconds > kMaxSeconds) {
    WriteErrorLine(
        "cuprex: CUPREX_AUTOSAVE_SECONDS must be a whole number of seconds "
        "(0 turns autosave off); autosaving every 60 s");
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

}  // namespace

void ResetAutosave() {
  intervalMs = IntervalFromEnvironment();
  pendingBoard = 0;
  pendingSince = 0;
  failureShown = false;
}

void AutosaveBetweenPasses() {
  CollectBeside(false);
  Board* const board = currentBoard;
  if (board == nullptr) return;
  if (!BoardModified(board)) {
    DropRecoveryCopyIfSaved(board);
    pendingBoard = 0;
    return;
  }
  if (RecoveryCopyCurrent(board)) {
    pendingBoard = 0;
    return;
  }
  const std::uint64_t now = ClockMilliseconds();
  if (pendingBoard != board->serial) {
    pendingBoard = board->serial;
    pendingSince = now;
  }
  if (intervalMs == 0 || EditState != EditMode::Idle) return;
  if (now - pendingSince < intervalMs) {
    WakeAt(pendingSince + intervalMs);
    return;
  }
  pendingBoard = 0;
  ShowFailureOnce(KeepRecoveryCopy(board, true));
}
