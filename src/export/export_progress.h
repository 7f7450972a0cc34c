#pragma once
// How long export work says how far it has come, and how it is stopped: the
// editor shows a bar on the message line and takes Esc, the command line
// prints a percentage on a terminal.

#include <cstdint>

struct ExportProgress {
  // Told `done` of `total` now and then; false stops the work. Null: no one
  // follows it.
  bool (*report)(void* context, std::uint64_t done, std::uint64_t total) = nullptr;
  void* context = nullptr;
  bool cancelled = false;  // a report said stop
};

// False once the work is to stop.
inline bool ReportExportProgress(ExportProgress& progress, std::uint64_t done,
                                 std::uint64_t total) {
  if (progress.report == nullptr || progress.report(progress.context, done, total)) return true;
  progress.cancelled = true;
  return false;
}
