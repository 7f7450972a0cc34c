// The autosave on the largest board: what the editor waits for when its
// recovery copy is written beside it (a process of its own made from the
// editor), against the copy written in place, as the end of the program
// writes it. A main-loop pass of the same board is in render_bench.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>

#include "bench_board.h"
#include "bench_dir.h"
#include "files/recovery.h"
#include "model/create.h"
#include "model/history.h"
#include "platform/recovery_store.h"
#include "shell/program_state.h"

namespace {

// A modified board: one step on the grid board.
void MakeModifiedBoard(int points) {
  ResetProgramState();
  setenv("XDG_STATE_HOME", BenchDirectory().c_str(), 1);
  MakeGridBoard(points, 4.0);
  BeginStep(currentBoard);
  MovePoint(currentBoard, currentBoard->points, 1.5, 2.5);
  EndStep();
}

template <bool beside>
void BM_RecoveryCopy(benchmark::State& state) {
  MakeModifiedBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const FileOutcome outcome = KeepRecoveryCopy(currentBoard, beside);
    const auto end = std::chrono::steady_clock::now();
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    CollectBeside(true);  // the copy lands before the next one starts
  }
  ResetProgramState();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(65535)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
}

BENCHMARK_TEMPLATE(BM_RecoveryCopy, true)->Name("BM_AutosaveBeside")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_RecoveryCopy, false)->Name("BM_RecoveryCopyInPlace")->Apply(Sizes);

}  // namespace
