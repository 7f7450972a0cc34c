#include "files/load_progress.h"

#include <algorithm>

#include "platform/busy_poll.h"
#include "platform/clock.h"
#include "platform/state.h"
#include "platform/translation.h"

namespace {

void ShowProgress(LoadProgress& progress, const TextReader& reader) {
  if (progressShower == nullptr) return;
  // In floating point: a file system may hold files of exabytes.
  const double size = reader.fileSize > 0 ? static_cast<double>(reader.fileSize) : 1.0;
  const double done = std::min(static_cast<double>(reader.bytesRead), size) / size;
  progressShower(TrFill(" Nacitam %s", {progress.fileName}), done, progress.shown);
}

bool AfterRefill(const TextReader& reader, void* context) {
  LoadProgress& progress = *static_cast<LoadProgress*>(context);
  if (reader.bytesRead - progress.polledAt < kProgressPollBytes) return true;
  progress.polledAt = reader.bytesRead;
  BusyPoll();
  if (ClockMilliseconds() - progress.startMs < kProgressAfterMs) return true;
  ShowProgress(progress, reader);
  return !TakeEscKey();
}

}  // namespace

void FollowLoadProgress(TextReader& reader, LoadProgress& progress, std::string_view fileName) {
  progress = LoadProgress{};
  progress.fileName.assign(fileName.substr(0, 12));
  progress.startMs = ClockMilliseconds();
  reader.afterRefill = AfterRefill;
  reader.afterRefillContext = &progress;
}
