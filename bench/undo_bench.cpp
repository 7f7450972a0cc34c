// Undo and redo of a Delete and of a drag against the edits themselves, on
// boards of 1,000 to 65,535 points (each joined to its right and lower
// neighbours). A step costs what it changed, whatever the size of the board.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_board.h"
#include "edit/commands.h"
#include "model/history.h"
#include "shell/program_state.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(65535)->UseManualTime();
}

Connection* victim = nullptr;  // found before the clock starts

// The newest connection joins the last two points, which keep others:
// deleting it leaves no point without a connection.
void FindVictim() { victim = currentBoard->connections; }

void DeleteStep() {
  BeginStep(currentBoard);
  DeleteConnection(victim, currentBoard);
  EndStep();
}

void NoPreparation() {}

// A drag over ten passes: ten moves of one point, one change.
void DragStep() {
  Point* p = currentBoard->points;
  BeginStep(currentBoard);
  for (int i = 1; i <= 10; ++i) MovePoint(currentBoard, p, p->x + 1, p->y + 1);
  EndStep();
}

enum class Timed { Edit, Undo, Redo };

template <void (*Prepare)(), void (*MakeStep)(), Timed timed>
void BM_Step(benchmark::State& state) {
  MakeGridBoard(static_cast<int>(state.range(0)), 4.0);
  Prepare();
  MakeStep();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (timed == Timed::Edit) {
      UndoStep(currentBoard);
      Prepare();
      start = std::chrono::steady_clock::now();
      MakeStep();
    } else if (timed == Timed::Undo) {
      UndoStep(currentBoard);
    } else {
      UndoStep(currentBoard);
      start = std::chrono::steady_clock::now();
      RedoStep(currentBoard);
    }
    state.SetIterationTime(Seconds(start));
    if (timed == Timed::Undo) RedoStep(currentBoard);
  }
  ResetProgramState();
}

BENCHMARK_TEMPLATE(BM_Step, FindVictim, DeleteStep, Timed::Edit)
    ->Name("BM_DeleteStep")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Step, FindVictim, DeleteStep, Timed::Undo)
    ->Name("BM_UndoDelete")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Step, FindVictim, DeleteStep, Timed::Redo)
    ->Name("BM_RedoDelete")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Step, NoPreparation, DragStep, Timed::Edit)
    ->Name("BM_DragStep")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Step, NoPreparation, DragStep, Timed::Undo)
    ->Name("BM_UndoDrag")
    ->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Step, NoPreparation, DragStep, Timed::Redo)
    ->Name("BM_RedoDrag")
    ->Apply(Sizes);

}  // namespace
