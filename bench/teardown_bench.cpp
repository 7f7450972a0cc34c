// The teardown at exit: every record freed with its log line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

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

// ---------------------------------------------------------------- the floor
// The same lines as the log of that board, formatted with std::to_chars into
// one buffer (already UTF-8, the halves left to to_chars) and written out in
// one go; nothing is freed.

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutCoordinate(char* out, double value) {
  *out++ = value < 0 ? '-' : ' ';
  char* end = std::to_chars(out, out + 16, std::fabs(value), std::chars_format::scientific, 1).ptr;
  out[3] = 'E';
  return end;
}

char* PutDecimal(char* out, long long value) { return std::to_chars(out, out + 24, value).ptr; }

void BM_LogFloor(benchmark::State& state) {
  QuietStdout quiet;
  MakeGridBoard(static_cast<int>(state.range(0)), 4.0);
  std::vector<char> buffer(256 * (2 * state.range(0) + 16));
  for (auto _ : state) {
    char* out = buffer.data();
    out = Put(out, "\u2593\u2593\u2593  Rusim cuprex: ");
    out = Put(out, currentBoard->name.View());
    out = Put(out, ", velikost 106\n");
    for (const Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
      out = Put(out, "---  Rusim spoj  (");
      out = PutCoordinate(out, c->pointA->x);
      *out++ = ',';
      out = PutCoordinate(out, c->pointA->y);
      out = Put(out, ")-(");
      out = PutCoordinate(out, c->pointB->x);
      *out++ = ',';
      out = PutCoordinate(out, c->pointB->y);
      out = Put(out, "), vel.20, uvolneno: ");
      out = PutDecimal(out, 24);
      *out++ = '\n';
    }
    for (const Point* p = currentBoard->points; p != nullptr; p = p->next) {
      out = Put(out, " \u25a0   Rusim bod:  X=");
      out = PutCoordinate(out, p->x);
      out = Put(out, " Y=");
      out = PutCoordinate(out, p->y);
      out = Put(out, ", vel.41, uvolneno: ");
      out = PutDecimal(out, 48);
      *out++ = '\n';
    }
    for (const Group* g = currentBoard->groups; g != nullptr; g = g->next) {
      out = Put(out, " {.}  Rusim skupinu: ");
      out = Put(out, g->name.View());
      out = Put(out, ", velikost 99\n, uvolneno: 104\n");
    }
    out = Put(out, "Cuprex zrusen, uvolneno: ");
    out = PutDecimal(out, 112 + 24 * 2 * state.range(0));
    *out++ = '\n';
    const std::size_t size = static_cast<std::size_t>(out - buffer.data());
    if (write(1, buffer.data(), size) != static_cast<ssize_t>(size)) state.SkipWithError("write");
  }
  FreeAllBoardsQuietly();
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LogFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(65535)
    ->ArgName("points")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DestroyAllBoards)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(65535)
    ->ArgName("points")
    ->Unit(benchmark::kMillisecond);

}  // namespace
