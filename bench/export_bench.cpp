// Exporting the largest board (65,535 points on a grid inside the view, two
// connections each, as bench/make-board draws it) in each format with the
// default sizes, against loading its file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <string>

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

BENCHMARK(BM_ExportLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gerber, ExportFormat::Gerber)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, drill, ExportFormat::Drill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, svg, ExportFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png, ExportFormat::Png)->Unit(benchmark::kMillisecond);

}  // namespace
