// Hit testing and the edit commands on boards of 1,000 to 65,535 points with
// twice as many connections, all in one net.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/net_marking.h"
#include "model/create.h"
#include "model/state.h"
#include "shell/program_state.h"

namespace {

// Puts the program back in its start-up state and makes the current board:
// n points on a square lattice 4 world units apart around the view centre,
// point i joined to i+1 and i+2 (mod n). The one net holds every connection.
void MakeBoard(int n) {
  ResetProgramState();
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  const int width = static_cast<int>(std::ceil(std::sqrt(n)));
  std::vector<Point*> points(static_cast<std::size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    NewPoint(points[i], currentBoard, currentGroup, (i % width - width / 2) * 4.0,
             (i / width - width / 2) * 4.0, 0);
  }
  Connection* c = nullptr;
  for (int i = 0; i < n; ++i) {
    NewConnection(c, currentBoard, points[i], points[(i + 1) % n]);
    NewConnection(c, currentBoard, points[i], points[(i + 2) % n]);
  }
}

Connection* Oldest() {
  Connection* c = currentBoard->connections;
  while (c->next != nullptr) c = c->next;
  return c;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(65535); }

void BM_NearestPoint(benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(NearestPoint(currentBoard, 321, 181));
  state.SetItemsProcessed(state.iterations() * currentBoard->pointCount);
  ResetProgramState();
}
BENCHMARK(BM_NearestPoint)->Apply(Sizes);

void BM_NearestConnection(benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(NearestConnection(currentBoard, 321, 181));
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
  ResetProgramState();
}
BENCHMARK(BM_NearestConnection)->Apply(Sizes);

// A left click on the board's only net: every connection gets marked.
void BM_MarkNet(benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  Connection* start = currentBoard->connections;
  for (auto _ : state) {
    MarkNet(currentBoard, start);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
  ResetProgramState();
}
BENCHMARK(BM_MarkNet)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Only the command is timed; the board is put back after each one (the
// restored connection goes to the head, so "oldest" walks towards newer
// connections, all of them old).
template <bool newest>
void BM_DeleteConnection(benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  Connection* target = newest ? currentBoard->connections : Oldest();
  for (auto _ : state) {
    Point* a = target->pointA;
    Point* b = target->pointB;
    Connection* const before = target->prev;
    Connection* victim = target;
    const auto start = std::chrono::steady_clock::now();
    DeleteConnection(victim, currentBoard);
    state.SetIterationTime(Seconds(start));
    Connection* restored = nullptr;
    NewConnection(restored, currentBoard, a, b);
    target = newest ? restored : before;
  }
  ResetProgramState();
}
BENCHMARK_TEMPLATE(BM_DeleteConnection, true)->Apply(Sizes)->UseManualTime();
BENCHMARK_TEMPLATE(BM_DeleteConnection, false)->Apply(Sizes)->UseManualTime();

// Insert needs room for its point: at the limit the board holds one point
// fewer. The split is undone after each timed call.
template <bool newest>
void BM_InsertPointOnConnection(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MakeBoard(n < static_cast<int>(kMaxPointsPerBoard) ? n : n - 1);
  Connection* target = newest ? currentBoard->connections : Oldest();
  for (auto _ : state) {
    Point* a = target->pointA;
    Point* b = target->pointB;
    Connection* const before = target->prev;
    Connection* split = target;
    // The mouse halfway along the connection.
    const int column = 320 + static_cast<int>(std::lround((a->x + b->x) / 2));
    const int row = 180 + static_cast<int>(std::lround((a->y + b->y) / 2));
    const auto start = std::chrono::steady_clock::now();
    InsertPointOnConnection(split, currentBoard, currentGroup, column, row);
    state.SetIterationTime(Seconds(start));
    Connection* toB = currentBoard->connections;
    Connection* toN = toB->next;
    Point* made = toB->pointA;
    DeleteConnection(toB, currentBoard);
    DeleteConnection(toN, currentBoard);
    DeletePoint(made, currentBoard);
    Connection* restored = nullptr;
    NewConnection(restored, currentBoard, a, b);
    target = newest ? restored : before;
  }
  ResetProgramState();
}
BENCHMARK_TEMPLATE(BM_InsertPointOnConnection, true)->Apply(Sizes)->UseManualTime();
BENCHMARK_TEMPLATE(BM_InsertPointOnConnection, false)->Apply(Sizes)->UseManualTime();

// Key R on a board where every point has a connection: one walk, no deletion.
void BM_RemoveOrphanPoints(benchmark::State& state) {
  MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) RemoveOrphanPoints(currentBoard);
  state.SetItemsProcessed(state.iterations() * currentBoard->pointCount);
  ResetProgramState();
}
BENCHMARK(BM_RemoveOrphanPoints)->Apply(Sizes);

// The same board size with a tenth of the points left without connections;
// they are made again (untimed) before every call.
void BM_RemoveOrphanPointsTenth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int orphans = n / 10;
  MakeBoard(n - orphans);
  Point* p = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < orphans; ++i) NewPoint(p, currentBoard, currentGroup, 1.0, 1.0, 0);
    state.ResumeTiming();
    RemoveOrphanPoints(currentBoard);
  }
  state.SetItemsProcessed(state.iterations() * n);
  ResetProgramState();
}
BENCHMARK(BM_RemoveOrphanPointsTenth)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
