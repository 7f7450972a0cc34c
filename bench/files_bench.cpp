// Saving and loading boards of 1,000 to 65,535 points with two connections
// per point.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "shell/program_state.h"

namespace {

// n points spread over 16 groups; point i is connected to i+1 and i+2.
Board* MakeBoard(int n, const std::string& fileName) {
  Board* board = nullptr;
  NewBoard(board);
  board->fileName.Set(fileName);
  std::vector<Group*> groups(16, nullptr);
  for (Group*& g : groups) NewGroup(g, board, nullptr);
  std::vector<Point*> points(n, nullptr);
  for (int i = 0; i < n; ++i) {
    NewPoint(points[i], board, groups[i % 16], i * 2.5, -i * 0.125, 0);
  }
  for (int i = 0; i < n; ++i) {
    Connection* c = nullptr;
    NewConnection(c, board, points[i], points[(i + 1) % n]);
    NewConnection(c, board, points[i], points[(i + 2) % n]);
  }
  return board;
}

std::string FileName(int n) { return "B" + std::to_string(n) + ".CUP"; }

// Writes the board of n points once and returns the file's bytes.
std::string BoardFileBytes(int n) {
  if (chdir(BenchDirectory().c_str()) != 0) return {};
  Board* board = MakeBoard(n, FileName(n));
  SaveBoard(board);
  ResetProgramState();
  return ReadFileBytes(PathOf(FileName(n)));
}

void BM_SaveBoard(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (chdir(BenchDirectory().c_str()) != 0) state.SkipWithError("no directory");
  Board* board = MakeBoard(n, FileName(n));
  for (auto _ : state) {
    FileOutcome outcome = SaveBoard(board);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(FileName(n)));
  ResetProgramState();
}

void BM_LoadBoardFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string bytes = BoardFileBytes(n);
  for (auto _ : state) {
    FileOutcome outcome = LoadBoardFile(FileName(n));
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    state.PauseTiming();
    if (currentBoard->pointCount != n) state.SkipWithError("points lost");
    ResetProgramState();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_LoadBoardFromBytes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string bytes = BoardFileBytes(n);
  for (auto _ : state) {
    LoadBoardFromBytes(bytes.data(), bytes.size(), FileName(n));
    state.PauseTiming();
    ResetProgramState();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_SaveBoard)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardFile)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardFromBytes)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
