/*
 * Feeds input into a main-loop pass and keeps a single wake time, the earliest asked for, until it
 * is reported as due.
 */
#include "platform/pacing.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/mouse.h"

namespace {

std::uint64_t wakeAt = 0;  // clock time of the earliest wake asked for; 0 for none

}  // namespace

void BeginPass() {
  // The backend goes first, so that mouse events it queues can take effect in this pass.
  BackendBeginPass();
  MouseApplyQueued();
}

void WakeAt(std::uint64_t clockMilliseconds) {
  if (wakeAt == 0 || clockMilliseconds < wakeAt) wakeAt = clockMilliseconds;
}

std::int64_t MillisecondsUntilWake() {
  if (wakeAt == 0) return -1;
  const std::uint64_t now = ClockMilliseconds();
  if (now >= wakeAt) {
    wakeAt = 0;
    return 0;
  }
  return static_cast<std::int64_t>(wakeAt - now);
}
