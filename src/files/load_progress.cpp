#include "files/load_progress.h"

#include <algorithm>

#include "platform/busy_poll.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "render/status_bar.h"

namespace {

// The bar on the message line, right of the text: a black trough filled in
// yellow.
constexpr int kBarLeft = 400;
constexpr int kBarRight = 620;
constexpr int kBarTop = 359;
constexpr int kBarBottom = 366;
constexpr int kBarInside = kBarRight - kBarLeft - 1;
constexpr int kTroughColour = 0;
constexpr int kFillColour = 14;
constexpr int kBandColour = 6;  // the message line's background

void ShowProgress(LoadProgress& progress, std::string_view label, std::uint64_t doneUnits,
                  std::uint64_t totalUnits) {
  // In floating point: a file system may hold files of exabytes.
  const double size = totalUnits > 0 ? static_cast<double>(totalUnits) : 1.0;
  const double done = std::min(static_cast<double>(doneUnits), size) / size;
  const int percent = static_cast<int>(done * 100);
  const int fill = static_cast<int>(done * kBarInside);
  if (percent == progress.shownPercent && fill == progress.shownFill) return;
  progress.shownPercent = percent;
  progress.shownFill = fill;
  ShowMessage(" " + std::string(label) + ": " + std::to_string(percent) + " %  (Esc zrusi)");
  SetFillStyle(SolidFill, kTroughColour);
  Bar(kBarLeft, kBarTop, kBarRight, kBarBottom);
  SetFillStyle(SolidFill, kFillColour);
  if (fill > 0) Bar(kBarLeft + 1, kBarTop + 1, kBarLeft + fill, kBarBottom - 1);
  SetFillStyle(SolidFill, kBandColour);
}

bool AfterRefill(const TextReader& reader, void* context) {
  LoadProgress& progress = *static_cast<LoadProgress*>(context);
  if (reader.bytesRead - progress.polledAt < kProgressPollBytes) return true;
  progress.polledAt = reader.bytesRead;
  return ContinueLongWork(progress, "Nacitam " + progress.fileName, reader.bytesRead,
                          reader.fileSize);
}

}  // namespace

void FollowLoadProgress(TextReader& reader, LoadProgress& progress, std::string_view fileName) {
  StartLongWork(progress);
  progress.fileName.assign(fileName.substr(0, 12));
  reader.afterRefill = AfterRefill;
  reader.afterRefillContext = &progress;
}

void StartLongWork(LoadProgress& progress) {
  progress = LoadProgress{};
  progress.startMs = ClockMilliseconds();
}

bool ContinueLongWork(LoadProgress& progress, std::string_view label, std::uint64_t done,
                      std::uint64_t total) {
  BusyPoll();
  if (ClockMilliseconds() - progress.startMs < kProgressAfterMs) return true;
  ShowProgress(progress, label, done, total);
  return !TakeEscKey();
}
