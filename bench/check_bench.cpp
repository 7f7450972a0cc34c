// The design check on the grid boards of 1,000 to 65,535 points (about twice
// as many connections) inside the view: from scratch, and the main-loop pass
// after an edit with the check shown against the same pass without it. The
// unit puts the grid's rows 2.54 mm apart (its columns twice that), as on a
// made board: pads of 1.6 mm with room between them. "one net" is the board
// as the generator makes it; "rows" the same points with only the
// connections along each row, so that every row is a net of its own and
// every pad and track has copper of other nets above and below it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_board.h"
#include "check/catch_up.h"
#include "check/full_check.h"
#include "check/live_check.h"
#include "edit/state.h"
#include "model/change_journal.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

namespace {

double Spacing(int points) { return 600.0 / std::ceil(std::sqrt(points * 2.0)); }

// The grid board; with `rows`, only the connections along the rows kept.
void MakeCheckBoard(int points, bool rows) {
  const double spacing = Spacing(points);
  MakeGridBoard(points, spacing);
  currentBoard->fab.unitPm = std::llround(2.54e9 / (spacing / 2));
  if (!rows) return;
  for (Connection* c = currentBoard->connections; c != nullptr;) {
    Connection* next = c->next;
    if (c->pointA->y != c->pointB->y) RemoveConnection(c, currentBoard);
    c = next;
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int rows : {0, 1}) {
    for (int n : {1000, 10000, 65535}) b->Args({n, rows});
  }
  b->ArgNames({"points", "rows"})->Unit(benchmark::kMicrosecond);
}

// Checks of the current board from scratch, with what the last found and
// holds; then the board goes.
void ChecksFromScratch(benchmark::State& state) {
  CheckBoard check;
  for (auto _ : state) CheckFromScratch(check, currentBoard);
  state.counters["findings"] = static_cast<double>(check.findings.live);
  state.counters["check_bytes"] = static_cast<double>(CheckBytes(check));
  ResetProgramState();
}

// Each iteration the board's first point moved by a world unit and back, as
// while dragging, and then `after`.
template <typename After>
void WithThePointMoved(benchmark::State& state, After&& after) {
  Point* p = currentBoard->points;
  const double x = p->x;
  double step = 0.0;
  for (auto _ : state) {
    step = step == 0.0 ? 1.0 : 0.0;
    MovePoint(currentBoard, p, x + step, p->y);
    after();
  }
}

void BM_CheckFromScratch(benchmark::State& state) {
  MakeCheckBoard(static_cast<int>(state.range(0)), state.range(1) != 0);
  ChecksFromScratch(state);
}
BENCHMARK(BM_CheckFromScratch)->Apply(Sizes);

// A point moved by a world unit and back, and the check caught up: what it
// adds to a pass after a drag's step.
void BM_CheckAfterAPointMoved(benchmark::State& state) {
  MakeCheckBoard(static_cast<int>(state.range(0)), state.range(1) != 0);
  CheckBoard check;
  CatchUp(check, currentBoard);
  WithThePointMoved(state, [&] { CatchUp(check, currentBoard); });
  state.counters["check_bytes"] =
      static_cast<double>(CheckBytes(check) + JournalBytes(currentBoard));
  ForgetCheck(check);
  ResetProgramState();
}
BENCHMARK(BM_CheckAfterAPointMoved)->Apply(Sizes);

// A connection made from the board's newest point to its neighbour up and
// to the left, in the row above, and taken away again, the check caught up:
// on the one-net board the removal asks whether the net falls apart (it
// does not: the search from the two ends meets at once); on the rows board
// each is a join of two nets and then their split (the last row's points
// judged again).
void BM_CheckAfterAConnection(benchmark::State& state) {
  MakeCheckBoard(static_cast<int>(state.range(0)), state.range(1) != 0);
  CheckBoard check;
  CatchUp(check, currentBoard);
  Point* a = currentBoard->points;
  const double spacing = Spacing(static_cast<int>(state.range(0)));
  Point* b = a->next;
  auto near = [&](double v, double at) { return std::fabs(v - at) < spacing / 8; };
  while (!near(b->x, a->x - spacing) || !near(b->y, a->y - spacing / 2)) b = b->next;
  for (auto _ : state) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    CatchUp(check, currentBoard);
    RemoveConnection(c, currentBoard);
    CatchUp(check, currentBoard);
  }
  ForgetCheck(check);
  ResetProgramState();
}
BENCHMARK(BM_CheckAfterAConnection)->Apply(Sizes);

// Main-loop passes, each after the board's first point moved by a world unit
// and back, as while dragging; nothing kept from the pass before (as in
// BM_PassBoardChanged). With the check shown, the pass catches it up and
// draws its findings.
void BM_PassPointMovedCheck(benchmark::State& state) {
  MakeCheckBoard(static_cast<int>(state.range(0)), state.range(1) != 0);
  InitGraph();
  ShowMouse();
  if (state.range(2) != 0) ToggleCheck();
  passShortcuts = false;
  MouseQueueMove(200, 200);
  MainLoopPass();
  WithThePointMoved(state, MainLoopPass);
  state.counters["check_bytes"] = static_cast<double>(ShownCheckBytes());
  passShortcuts = true;
  ResetProgramState();
  CloseGraph();
}

void PassSizes(benchmark::internal::Benchmark* b) {
  for (int rows : {0, 1}) {
    for (int shown : {0, 1}) {
      for (int n : {1000, 10000, 65535}) b->Args({n, rows, shown});
    }
  }
  b->ArgNames({"points", "rows", "shown"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PassPointMovedCheck)->Apply(PassSizes);

// The heap-filling board (65,535 points, 2.7 million connections between
// random points, all one net): F3 on the largest board a file can give.
void BM_CheckHeapFilling(benchmark::State& state) {
  MakeHeapFillingBoard(state.range(0));
  ChecksFromScratch(state);
}
BENCHMARK(BM_CheckHeapFilling)
    ->Arg(HeapFillingConnections())
    ->ArgName("connections")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
