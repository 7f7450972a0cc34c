// One main-loop pass and a full redraw on boards of growing size.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "render/board_view.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

namespace {

// Spacing that keeps a board of n points inside the drawing area, or spreads
// it far beyond it.
double Spacing(int points, bool inside) {
  const double width = std::ceil(std::sqrt(points * 2.0));
  return inside ? 600.0 / width : 64000.0 / width;
}

void Prepare(const benchmark::State& state) {
  MakeGridBoard(static_cast<int>(state.range(0)),
                Spacing(static_cast<int>(state.range(0)), state.range(1) != 0));
  InitGraph();
  ShowMouse();
}

void Finish(benchmark::State& state) {
  ResetProgramState();
  CloseGraph();
  state.SetComplexityN(state.range(0));
}

void BM_PassMouseStill(benchmark::State& state) {
  Prepare(state);
  MouseQueueMove(200, 200);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  Finish(state);
}

void BM_PassMouseMoving(benchmark::State& state) {
  Prepare(state);
  int x = 100;
  for (auto _ : state) {
    x = x == 100 ? 101 : 100;
    MouseQueueMove(x, 200);
    MainLoopPass();
  }
  Finish(state);
}

void BM_RedrawBoard(benchmark::State& state) {
  Prepare(state);
  for (auto _ : state) RedrawBoard();
  Finish(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int inside : {0, 1}) {
    for (int n : {1000, 10000, 65535}) b->Args({n, inside});
  }
  b->ArgNames({"points", "inside"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PassMouseStill)->Apply(Sizes);
BENCHMARK(BM_PassMouseMoving)->Apply(Sizes);
BENCHMARK(BM_RedrawBoard)->Apply(Sizes);

}  // namespace
