// The reader's memory for deeply nested files: 100 million <A> one inside the
// other (300 MB), and 10 million of two names in turn. The counters give
// what the stack of open elements held at its most (bytes and bytes per
// level) and how far the process's peak memory rose during the load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"

namespace {

char nestingDir[] = "/tmp/cuprex-nesting-XXXXXX";

void RemoveNestingDirectory() { std::filesystem::remove_all(nestingDir); }

// The file of `levels` start tags, names taken in turn from `names`, written
// once per run; the reader needs no end tags to close them.
std::string NestedFile(long long levels, const std::string& names) {
  static bool made = false;
  if (!made) {
    if (mkdtemp(nestingDir) == nullptr) return {};
    std::atexit(RemoveNestingDirectory);
    made = true;
  }
  const std::string path = std::string(nestingDir) + "/N" + std::to_string(levels) + names + ".CUP";
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  for (int i = 0; i < 1 << 20; ++i) chunk += std::string("<") + names[i % names.size()] + ">";
  for (long long written = 0; written < levels; written += 1 << 20) {
    const long long now = std::min<long long>(1 << 20, levels - written);
    out.write(chunk.data(), static_cast<std::streamsize>(now * 3));
  }
  return path;
}

// VmHWM and VmRSS of this process, in bytes.
long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long long kib = 0;
  while (status >> name) {
    if (name == field) {
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

// Lets VmHWM start again from the present use (Linux 4.0 and later).
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void BM_LoadDeepNesting(benchmark::State& state, long long levels, const std::string& names) {
  const std::string path = NestedFile(levels, names);
  if (path.empty()) state.SkipWithError("no directory");
  long long peakGrowth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    const long long before = StatusBytes("VmRSS:");
    state.ResumeTiming();
    const FileOutcome outcome = LoadBoardFile(path);
    state.PauseTiming();
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    peakGrowth = StatusBytes("VmHWM:") - before;
    ReleaseBoardsBefore(nullptr);
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(levels * 3);
  state.counters["stack_bytes"] = static_cast<double>(LastLoadNestingBytes());
  state.counters["stack_bytes_per_level"] =
      static_cast<double>(LastLoadNestingBytes()) / static_cast<double>(levels);
  state.counters["peak_rss_growth_bytes"] = static_cast<double>(peakGrowth);
}

BENCHMARK_CAPTURE(BM_LoadDeepNesting, one_name_100M, 100000000LL, "A")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDeepNesting, two_names_10M, 10000000LL, "AB")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
