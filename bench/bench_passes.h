#pragma once
// Main-loop passes after the moves a drag makes, for the benchmarks.

#include <benchmark/benchmark.h>

#include "model/create.h"
#include "model/state.h"
#include "shell/main_loop.h"
#include "view/state.h"

// Passes each after the view moved by a world unit and back, as a drag of
// the view moves it.
inline void PassesWithTheViewMoved(benchmark::State& state) {
  double step = 1.0;
  for (auto _ : state) {
    originX += step;
    step = -step;
    MainLoopPass();
  }
}

// Passes each after the point moved by a world unit and back, as a drag
// moves it.
inline void PassesWithThePointMoved(benchmark::State& state, Point* p) {
  const double x = p->x;
  double step = 0.0;
  for (auto _ : state) {
    step = step == 0.0 ? 1.0 : 0.0;
    MovePoint(currentBoard, p, x + step, p->y);
    MainLoopPass();
  }
}
