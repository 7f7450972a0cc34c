#pragma once
// Progress of long work outside the editor (a PNG export on the command
// line): a percentage on standard error, redrawn in place, only when
// standard error is a terminal and the work has taken half a second; a pipe
// or a file never receives it.

#include <cstdint>
#include <string>
#include <string_view>

struct TerminalProgress {
  std::string label;          // "cuprex: Exportuji B.png"
  bool terminal = false;      // standard error is a terminal
  std::uint64_t startMs = 0;  // of the monotonic clock
  int shownPercent = -1;      // -1 while nothing is shown
};

void StartTerminalProgress(TerminalProgress& progress, std::string_view label);
void ShowTerminalProgress(TerminalProgress& progress, std::uint64_t done, std::uint64_t total);
// Clears the line, if anything was shown.
void EndTerminalProgress(TerminalProgress& progress);
