#pragma once
// What a long load shows, and how it is cancelled. Every kProgressPollBytes
// bytes the load lets the platform take the window's events (never waiting);
// once it has run kProgressAfterMs on the program's clock, it shows the
// bytes read of the file's size through progressShower, and Esc stops the
// load.
// A load that ends sooner shows nothing and leaves every key where it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/progress.h"
#include "platform/text_file.h"

inline constexpr std::uint64_t kProgressAfterMs = 500;
inline constexpr std::uint64_t kProgressPollBytes = std::uint64_t{256} << 10;

struct LoadProgress {
  std::string fileName;        // as the message line names it
  std::uint64_t startMs = 0;   // the clock when the file was opened
  std::uint64_t polledAt = 0;  // bytes read at the last poll
  ProgressShown shown;         // what the message line shows
};

// Follows the load from a reader that was just opened; progress must
// outlive the reading.
void FollowLoadProgress(TextReader& reader, LoadProgress& progress, std::string_view fileName);

// Other long work (an export's picture) shows the same bar and takes Esc
// the same way: StartLongWork as it begins, then ContinueLongWork every so
// often with how much is done, `label` naming the work ("Exportuji B.png");
// false once Esc was pressed.
void StartLongWork(LoadProgress& progress);
bool ContinueLongWork(LoadProgress& progress, std::string_view label, std::uint64_t done,
                      std::uint64_t total);
