// The ways people work on a big board: zoomed in, the view on the board's
// middle or on a corner, the mouse moving, panning, zooming, and the first
// pass after the view or the board changed. Each against its floor: the
// visible pixels of the segments in that view, drawn with a plain Bresenham
// from an array made beforehand. The copper view (F2) in the same views:
// the mouse moving, nothing changed, and the pass after an edit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_board.h"
#include "bench_floor.h"
#include "bench_passes.h"
#include "edit/hit_test.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/spatial_index.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "render/board_view.h"
#include "render/colours.h"
#include "render/world_line.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

enum BoardKind : int { kGrid = 0, kLongTracks = 1 };

// Where the mouse stands: over the board in both views (in the corner view
// the board fills the lower right of the drawing area).
constexpr int kMouseX = 400;
constexpr int kMouseY = 250;

void MakeBoard(int kind) {
  if (kind == kGrid) {
    MakeGridBoard(kMaxPointsPerBoard, 600.0 / std::ceil(std::sqrt(kMaxPointsPerBoard * 2.0)));
  } else {
    MakeLongTracksBoard();
  }
}

// The board in its view, the passes after start-up done.
void PrepareView(const benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  InitGraph();
  ShowMouse();
  zoom = static_cast<std::uint16_t>(state.range(1));
  if (state.range(2) != 0) {
    const WorldBox extent = IndexedExtent(currentBoard);
    originX = extent.minX;
    originY = extent.minY;
  }
  RedrawBoard();
  MouseQueueMove(kMouseX, kMouseY);
  MainLoopPass();
  MainLoopPass();
}

void FinishView() {
  ResetProgramState();
  CloseGraph();
}

// A column near the mouse where another connection is under it, so that
// every pass of the moving mouse draws (the first one tried otherwise).
int ColumnWithAnotherConnection() {
  Connection* here = NearestConnection(currentBoard, kMouseX, kMouseY);
  for (int dx = 1; dx <= 20; ++dx) {
    if (NearestConnection(currentBoard, kMouseX + dx, kMouseY) != here) return kMouseX + dx;
  }
  return kMouseX + 1;
}

void PassesWithTheMouseMoving(benchmark::State& state) {
  const int other = ColumnWithAnotherConnection();
  int column = kMouseX;
  for (auto _ : state) {
    column = column == kMouseX ? other : kMouseX;
    MouseQueueMove(column, kMouseY);
    MainLoopPass();
  }
}

void BM_ViewMouseMoving(benchmark::State& state) {
  PrepareView(state);
  PassesWithTheMouseMoving(state);
  FinishView();
}

// A key, the pass that reads it and redraws, and the pass after it, which
// draws the highlight and finds what lies under the mouse in the new view:
// from the key to the screen that shows it.
void PassesWithKeys(benchmark::State& state, std::uint8_t ascii, std::uint8_t scan,
                    std::uint8_t ascii2, std::uint8_t scan2) {
  bool first = true;
  for (auto _ : state) {
    KeyboardPush(first ? ascii : ascii2);
    if ((first ? ascii : ascii2) == 0) KeyboardPush(first ? scan : scan2);
    first = !first;
    MainLoopPass();
    MainLoopPass();
  }
}

void BM_ViewPan(benchmark::State& state) {
  PrepareView(state);
  PassesWithKeys(state, 0, kScanRight, 0, kScanLeft);
  FinishView();
}

// One step out and back in (at the largest zoom the step in is the one out).
void BM_ViewZoom(benchmark::State& state) {
  PrepareView(state);
  PassesWithKeys(state, '-', 0, '+', 0);
  FinishView();
}

// The view moved by a world unit and back, as a drag of the view moves it,
// and the pass that draws it.
void BM_ViewMoved(benchmark::State& state) {
  PrepareView(state);
  PassesWithTheViewMoved(state);
  FinishView();
}

// The point nearest the mouse moved by a world unit and back, as a drag
// moves it, and the pass after it.
void PassesAfterEdits(benchmark::State& state) {
  Point* p = NearestPoint(currentBoard, kMouseX, kMouseY);
  if (p == nullptr) p = currentBoard->points;
  PassesWithThePointMoved(state, p);
}

void BM_ViewEdited(benchmark::State& state) {
  PrepareView(state);
  PassesAfterEdits(state);
  FinishView();
}

// A pass with nothing new since the last one.
void BM_ViewUnchanged(benchmark::State& state) {
  PrepareView(state);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  FinishView();
}

// ---------------------------------------------------------- the copper view

// The same views in the copper view (F2), its record made by the passes
// after the key.
void PrepareCopperView(const benchmark::State& state) {
  PrepareView(state);
  KeyboardPush(0);
  KeyboardPush(kScanF2);
  MainLoopPass();
  MainLoopPass();
  MainLoopPass();
}

void BM_ViewCopperMouseMoving(benchmark::State& state) {
  PrepareCopperView(state);
  PassesWithTheMouseMoving(state);
  FinishView();
}

void BM_ViewCopperUnchanged(benchmark::State& state) {
  PrepareCopperView(state);
  MainLoopPass();
  for (auto _ : state) MainLoopPass();
  FinishView();
}

// The point nearest the mouse moved by a world unit and back and the pass
// after it: the record of the copper made again, as in every pass of a drag.
void BM_ViewCopperEdited(benchmark::State& state) {
  PrepareCopperView(state);
  PassesAfterEdits(state);
  FinishView();
}

// ---------------------------------------------------------------- the floor

// The visible part of every connection in the view, in list order: the
// ends of what the clipping draws, taken back into the world (they map onto
// the same pixels again).
std::vector<FloorSegment> VisibleSegments() {
  const ScreenMapping m = CurrentMapping();
  const TwiceMapping twice = Twice(m);
  auto worldX = [&m](int px) { return (px - m.centreX) / m.scale + m.originX; };
  auto worldY = [&m](int py) { return (py - m.centreY) / m.scale + m.originY; };
  std::vector<FloorSegment> segments;
  for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
    PixelSegment s{};
    if (!MappedToArea(m, twice, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, s)) {
      continue;
    }
    const auto colour = static_cast<std::uint8_t>(PlainConnectionColour(currentBoard, c));
    segments.push_back({worldX(s.x1), worldY(s.y1), worldX(s.x2), worldY(s.y2), colour});
  }
  return segments;
}

// The floor's loop, as render_bench's BM_PassFloor runs it, over the visible parts.
void BM_ViewFloor(benchmark::State& state) {
  PrepareView(state);
  const std::vector<FloorSegment> segments = VisibleSegments();
  DrawFloor(state, segments);
  state.counters["segments"] = static_cast<double>(segments.size());
  FinishView();
}

void Views(benchmark::internal::Benchmark* b) {
  for (int board : {kGrid, kLongTracks}) {
    for (int corner : {0, 1}) {
      for (int z : {100, 110, 190, 400, 990}) b->Args({board, z, corner});
    }
  }
  b->ArgNames({"board", "zoom", "corner"})->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

BENCHMARK(BM_ViewMouseMoving)->Apply(Views);
BENCHMARK(BM_ViewPan)->Apply(Views);
BENCHMARK(BM_ViewZoom)->Apply(Views);
BENCHMARK(BM_ViewMoved)->Apply(Views);
BENCHMARK(BM_ViewEdited)->Apply(Views);
BENCHMARK(BM_ViewFloor)->Apply(Views);
BENCHMARK(BM_ViewUnchanged)->Apply(Views);
BENCHMARK(BM_ViewCopperMouseMoving)->Apply(Views);
BENCHMARK(BM_ViewCopperUnchanged)->Apply(Views);
BENCHMARK(BM_ViewCopperEdited)->Apply(Views);

}  // namespace
