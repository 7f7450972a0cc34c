// Exporting the largest board (65,535 points on a grid inside the view, two
// connections each, as bench/make-board draws it) in each format with the
// default sizes, the fab order among them, against loading its file; and the PNG of boards of as
// many points spread over 660 mm, where the picture has some 61 million pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_board.h"
#include "bench_dir.h"
#include "export/export_files.h"
#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "model/state.h"

namespace {

constexpr int kPoints = 65535;
constexpr const char* kFile = "EXPORT.CUP";

// Writes the board once; every benchmark loads it.
bool WriteBoardFile() {
  static const bool written = [] {
    if (chdir(BenchDirectory().c_str()) != 0) return false;
    MakeGridBoard(kPoints, 600.0 / std::ceil(std::sqrt(kPoints * 2.0)));
    currentBoard->fileName.Set(kFile);
    const bool saved = SaveBoard(currentBoard).ok;
    ReleaseBoardsBefore(nullptr);
    return saved;
  }();
  return written && chdir(BenchDirectory().c_str()) == 0;
}

void BM_ExportLoad(benchmark::State& state) {
  if (!WriteBoardFile()) state.SkipWithError("no board file");
  for (auto _ : state) {
    const FileOutcome outcome = LoadBoardFile(kFile);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    state.PauseTiming();
    ReleaseBoardsBefore(nullptr);
    state.ResumeTiming();
  }
}

// From the board in memory to the written files, fsync included.
void BM_Export(benchmark::State& state, ExportFormat format) {
  if (!WriteBoardFile() || !LoadBoardFile(kFile).ok) state.SkipWithError("no board");
  ExportOptions options;
  options.format = format;
  const std::vector<std::string> paths = ExportOutputPaths(format, kFile, "");
  for (auto _ : state) {
    ExportBoard prepared;
    FileOutcome outcome = PrepareExport(currentBoard, currentGroup, options, kFile, prepared);
    if (outcome.ok) outcome = WriteExportFiles(prepared, options, format, paths);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  ReleaseBoardsBefore(nullptr);
}

// 660 mm in world units of 0.0254 mm.
constexpr double kSpreadUnits = 660 / 0.0254;

void MakeEmptyBoard() {
  ResetProgramState();
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
}

// 256 chains of 256 points across the board, zig-zag, each point joined to
// the next: pads only where a chain ends, and some 85 % of the picture empty.
void MakeSpreadChains() {
  MakeEmptyBoard();
  constexpr int kChain = 256;
  const double pitch = kSpreadUnits / (kChain - 1);
  Point* previous = nullptr;
  for (int i = 0; i < kPoints; ++i) {
    Point* p = nullptr;
    const int column = i % kChain, row = i / kChain;
    NewPoint(p, currentBoard, currentGroup, column * pitch - kSpreadUnits / 2,
             row * pitch - kSpreadUnits / 2 + (column % 2) * pitch / 2.5, 0);
    Connection* c = nullptr;
    if (column > 0) NewConnection(c, currentBoard, previous, p);
    previous = p;
  }
}

// The points at random over the board and 130,000 connections between
// random points: tracks hundreds of millimetres long, which cover nearly all
// of the picture many times over.
void MakeSpreadRandom() {
  MakeEmptyBoard();
  std::uint64_t seed = 31;
  auto next = [&seed] {  // splitmix64
    std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::vector<Point*> points(kPoints);
  const auto extent = static_cast<std::uint64_t>(kSpreadUnits);
  for (Point*& p : points) {
    NewPoint(p, currentBoard, currentGroup, static_cast<double>(next() % extent) - extent / 2.0,
             static_cast<double>(next() % extent) - extent / 2.0, 0);
  }
  for (int i = 0; i < 130'000; ++i) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, points[next() % points.size()], points[next() % points.size()]);
  }
}

// The PNG of a board spread over 660 mm, at 300 dpi, from memory to the file.
void BM_ExportSpreadPng(benchmark::State& state, void (*make)()) {
  if (chdir(BenchDirectory().c_str()) != 0) state.SkipWithError("no directory");
  make();
  const ExportOptions options;
  ExportBoard prepared;
  if (!PrepareExport(currentBoard, currentGroup, options, "SPREAD.CUP", prepared).ok) {
    state.SkipWithError("no board");
  }
  const std::vector<std::string> paths = ExportOutputPaths(ExportFormat::Png, "SPREAD.CUP", "");
  for (auto _ : state) {
    const FileOutcome outcome = WriteExportFiles(prepared, options, ExportFormat::Png, paths);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
  }
  ReleaseBoardsBefore(nullptr);
}

BENCHMARK(BM_ExportLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gerber, ExportFormat::Gerber)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, drill, ExportFormat::Drill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, svg, ExportFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png, ExportFormat::Png)->Unit(benchmark::kMillisecond);
// The fab order: the four Gerber layers, the drill and job files with the
// order's attributes and nets, zipped by libzip; against gerber above.
BENCHMARK_CAPTURE(BM_Export, fab, ExportFormat::Fab)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSpreadPng, chains, MakeSpreadChains)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportSpreadPng, random, MakeSpreadRandom)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
