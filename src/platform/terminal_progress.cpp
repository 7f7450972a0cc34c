/*
 * Draws a percentage on standard error and rubs it out at the end. Start resets the state and
 * notes the time, Show is called as the work advances, and End clears the line. The field
 * shownPercent links them: it limits redrawing to changes and tells End whether there is a line to
 * clear.
 */
#include "platform/terminal_progress.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr std::uint64_t kShowAfterMs = 500;

std::uint64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec / 1'000'000);
}

void WriteError(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (written <= 0) return;  // progress is never worth a failure
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

void StartTerminalProgress(TerminalProgress& progress, std::string_view label) {
  progress = TerminalProgress{};
  progress.label.assign(label);
  progress.terminal = isatty(STDERR_FILENO) == 1;
  progress.startMs = MonotonicMilliseconds();
}

void ShowTerminalProgress(TerminalProgress& progress, std::uint64_t done, std::uint64_t total) {
  if (!progress.terminal || MonotonicMilliseconds() - progress.startMs < kShowAfterMs) return;
  // A total of 0 counts as finished, which avoids dividing by zero; done beyond total is held at
  // 100 %.
  const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
  const int percent = static_cast<int>(share * 100);
  if (percent == progress.shownPercent) return;
  progress.shownPercent = percent;
  WriteError("\r" + progress.label + ": " + std::to_string(percent) + " %");
}

void EndTerminalProgress(TerminalProgress& progress) {
  if (progress.shownPercent < 0) return;
  // The longest text after the label, ": 100 %", has 7 characters, so 8 spaces more than the label
  // cover it.
  WriteError("\r" + std::string(progress.label.size() + 8, ' ') + "\r");
  progress.shownPercent = -1;
}
