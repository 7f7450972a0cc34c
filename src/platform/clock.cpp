#include "platform/clock.h"

#include "platform/backend.h"

namespace {

std::uint64_t virtualMilliseconds = 0;  // the clock when the backend has none

}  // namespace

std::uint64_t ClockMilliseconds() {
  std::uint64_t real = 0;
  return BackendMilliseconds(real) ? real : virtualMilliseconds;
}

void ClockAdvance(std::uint64_t milliseconds) { virtualMilliseconds += milliseconds; }

void ClockReset() { virtualMilliseconds = 0; }
