/*
 * Shows how far a long piece of work has come and lets Esc stop it. For a file load, a hook on the
 * reader passes on the bytes read so far, at intervals of at least kProgressPollBytes.
 */
#include "files/load_progress.h"

#include <algorithm>

#include "platform/busy_poll.h"
#include "platform/clock.h"
#include "platform/state.h"
#include "platform/translation.h"

namespace {

void ShowProgress(LoadProgress& progress, std::string_view label, std::uint64_t doneUnits,
                  std::uint64_t totalUnits) {
  if (progressShower == nullptr) return;
  // In floating point: a file system may hold files of exabytes.
  const double size = totalUnits > 0 ? static_cast<double>(totalUnits) : 1.0;
  // The quotient stops at 1: 500 units done of 400 give 1.0, not 1.25.
  const double done = std::min(static_cast<double>(doneUnits), size) / size;
  progressShower(label, done, progress.shown);
}

bool AfterRefill(const TextReader& reader, void* context) {
  LoadProgress& progress = *static_cast<LoadProgress*>(context);
  if (reader.bytesRead - progress.polledAt < kProgressPollBytes) return true;
  progress.polledAt = reader.bytesRead;
  return ContinueLongWork(progress, TrFill(" Nacitam %s", {progress.fileName}), reader.bytesRead,
                          reader.fileSize);
}

}  // namespace

void FollowLoadProgress(TextReader& reader, LoadProgress& progress, std::string_view fileName) {
  StartLongWork(progress);
  // Must follow StartLongWork, which resets the whole struct, name included.
  progress.fileName.assign(fileName.substr(0, 12));
  reader.afterRefill = AfterRefill;
  // The reader keeps a bare pointer, so progress must outlive its refills.
  reader.afterRefillContext = &progress;
}

void StartLongWork(LoadProgress& progress) {
  progress = LoadProgress{};
  progress.startMs = ClockMilliseconds();
}

bool ContinueLongWork(LoadProgress& progress, std::string_view label, std::uint64_t done,
                      std::uint64_t total) {
  BusyPoll();
  // Short work returns here, drawing nothing and leaving Esc untaken.
  if (ClockMilliseconds() - progress.startMs < kProgressAfterMs) return true;
  ShowProgress(progress, label, done, total);
  return !TakeEscKey();
}
