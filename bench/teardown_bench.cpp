// The teardown at exit: every record freed with its log line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench_board.h"
#include "model/teardown.h"
#include "platform/text_screen.h"

namespace {

// The log goes to /dev/null while the benchmark runs, so that the figure is
// the program's own work and the table stays readable.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(1)) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    TextFlush();
    dup2(saved_, 1);
    close(saved_);
  }

 private:
  int saved_;
};

void BM_DestroyAllBoards(benchmark::State& state) {
  QuietStdout quiet;
  for (auto _ : state) {
    state.PauseTiming();
    MakeGridBoard(static_cast<int>(state.range(0)), 4.0);
    state.ResumeTiming();
    DestroyAllBoards();
    TextFlush();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_DestroyAllBoards)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(65535)
    ->ArgName("points")
    ->Unit(benchmark::kMillisecond);

}  // namespace
