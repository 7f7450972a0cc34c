// One main-loop pass and a full redraw on boards of growing size, in the
// normal view and in the copper view.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_board.h"
#include "bench_floor.h"
#include "bench_passes.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "render/board_view.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "view/state.h"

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

// Every pass draws and tests again, as when something else has changed.
void BM_PassMouseStill(benchmark::State& state) {
  Prepare(state);
  passShortcuts = false;
  MouseQueueMove(200, 200);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  passShortcuts = true;
  Finish(state);
}

// Nothing new since the last pass: what the pass would draw and find is
// already there.
void BM_PassUnchanged(benchmark::State& state) {
  Prepare(state);
  MouseQueueMove(200, 200);
  MainLoopPass();
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  Finish(state);
}

// Passes each after the mouse moved from (x, y) one pixel right or back.
void PassesWithTheMouseMoving(benchmark::State& state, int x, int y) {
  int column = x;
  for (auto _ : state) {
    column = column == x ? x + 1 : x;
    MouseQueueMove(column, y);
    MainLoopPass();
  }
}

void BM_PassMouseMoving(benchmark::State& state) {
  Prepare(state);
  PassesWithTheMouseMoving(state, 100, 200);
  Finish(state);
}

// The board changes before every pass (a point moved back and forth, as
// while dragging): nothing kept from the pass before can be used.
void PassesAfterBoardChanges(benchmark::State& state) {
  passShortcuts = false;
  MouseQueueMove(200, 200);
  MainLoopPass();
  PassesWithThePointMoved(state, currentBoard->points);
  passShortcuts = true;
}

void BM_PassBoardChanged(benchmark::State& state) {
  Prepare(state);
  PassesAfterBoardChanges(state);
  Finish(state);
}

void BM_RedrawBoard(benchmark::State& state) {
  Prepare(state);
  for (auto _ : state) RedrawBoard();
  Finish(state);
}

// ------------------------------------------------------------ the copper view
// The same passes in the copper view (F2), its record made by the passes
// after the key.

void PrepareCopper(const benchmark::State& state) {
  Prepare(state);
  KeyboardPush(0);
  KeyboardPush(kScanF2);
  MainLoopPass();
  MainLoopPass();
}

void BM_CopperPassMouseMoving(benchmark::State& state) {
  PrepareCopper(state);
  PassesWithTheMouseMoving(state, 100, 200);
  Finish(state);
}

void BM_CopperPassUnchanged(benchmark::State& state) {
  PrepareCopper(state);
  MouseQueueMove(200, 200);
  MainLoopPass();
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  Finish(state);
}

// The record of the copper made again before every pass, as while dragging.
void BM_CopperPassBoardChanged(benchmark::State& state) {
  PrepareCopper(state);
  PassesAfterBoardChanges(state);
  Finish(state);
}

void BM_CopperRedrawBoard(benchmark::State& state) {
  PrepareCopper(state);
  for (auto _ : state) RedrawBoard();
  Finish(state);
}

// ---------------------------------------------------------------- the floor
// The least a pass can do with the same board: map the world coordinates of
// every connection through the view, round them and draw the lines with a
// plain Bresenham into a byte buffer. The segments come from an array, in
// the board's list order and colours; nothing is clipped (the board lies in
// the view) and nothing is hit-tested.

std::vector<FloorSegment> FloorSegments() {
  std::vector<FloorSegment> segments;
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
    const std::uint8_t colour = c == currentBoard->connections ? 12 : 7;
    segments.push_back({c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, colour});
  }
  return segments;
}

void BM_PassFloor(benchmark::State& state) {
  Prepare(state);
  const std::vector<FloorSegment> segments = FloorSegments();
  DrawFloor(state, segments);
  Finish(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int inside : {0, 1}) {
    for (int n : {1000, 10000, 65535}) b->Args({n, inside});
  }
  b->ArgNames({"points", "inside"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PassMouseStill)->Apply(Sizes);
BENCHMARK(BM_PassUnchanged)->Apply(Sizes);
BENCHMARK(BM_PassMouseMoving)->Apply(Sizes);
BENCHMARK(BM_RedrawBoard)->Apply(Sizes);
BENCHMARK(BM_PassBoardChanged)->Apply(Sizes);
BENCHMARK(BM_CopperPassMouseMoving)->Apply(Sizes);
BENCHMARK(BM_CopperPassUnchanged)->Apply(Sizes);
BENCHMARK(BM_CopperPassBoardChanged)->Apply(Sizes);
BENCHMARK(BM_CopperRedrawBoard)->Apply(Sizes);

void InsideSizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 65535}) b->Args({n, 1});
  b->ArgNames({"points", "inside"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PassFloor)->Apply(InsideSizes);

// ------------------------------------------------- the heap-filling board
// A drawing pass (the mouse moving, nothing left out) in full view and close
// up, and the first pass after the view moved.

void PrepareHeapFilling(const benchmark::State& state) {
  MakeHeapFillingBoard(state.range(0));
  InitGraph();
  ShowMouse();
  zoom = static_cast<std::uint16_t>(state.range(1));
  passShortcuts = false;
  // The first pass after the board or the view changed makes what the
  // drawing and the hit tests keep; BM_HeapFillingViewMoved measures it.
  // The first hit test finds the spatial index too costly here and the
  // second makes the table of lines.
  MouseQueueMove(300, 170);
  MainLoopPass();
  MouseQueueMove(301, 170);
  MainLoopPass();
}

void FinishHeapFilling() {
  passShortcuts = true;
  ResetProgramState();
  CloseGraph();
}

void BM_HeapFillingPass(benchmark::State& state) {
  PrepareHeapFilling(state);
  PassesWithTheMouseMoving(state, 300, 170);
  FinishHeapFilling();
}

// A pass right after the view moved by a world unit, as when panning.
void BM_HeapFillingViewMoved(benchmark::State& state) {
  PrepareHeapFilling(state);
  PassesWithTheViewMoved(state);
  FinishHeapFilling();
}

// A pass right after a point moved, as when dragging: the record of the
// topmost connections is made again, the table of lines follows the point.
void BM_HeapFillingBoardChanged(benchmark::State& state) {
  PrepareHeapFilling(state);
  PassesWithThePointMoved(state, currentBoard->points);
  FinishHeapFilling();
}

void HeapFillingViews(benchmark::internal::Benchmark* b) {
  b->Args({HeapFillingConnections(), 100})
      ->Args({HeapFillingConnections(), 990})
      ->ArgNames({"connections", "zoom"})
      ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_HeapFillingPass)->Apply(HeapFillingViews);
BENCHMARK(BM_HeapFillingViewMoved)->Apply(HeapFillingViews);
BENCHMARK(BM_HeapFillingBoardChanged)->Apply(HeapFillingViews);

}  // namespace
