// Saving and loading boards of 1,000 to 65,535 points with two connections
// per point.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_board.h"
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
  // The board is built through a local pointer, so callers pass the returned pointer on, while the
  // load benchmarks look at currentBoard.
  Board* board = nullptr;
  NewBoard(board);
  board->fileName.Set(fileName);
  std::vector<Group*> groups(16, nullptr);
  for (Group*& g : groups) NewGroup(g, board, nullptr);
  std::vector<Point*> points(n, nullptr);
  for (int i = 0; i < n; ++i) {
    // Both steps are exact in binary: point 3 lies at exactly 7.5, -0.375.
    NewPoint(points[i], board, groups[i % 16], i * 2.5, -i * 0.125, 0);
  }
  for (int i = 0; i < n; ++i) {
    Connection* c = nullptr;
    // The modulo closes the ring, so there are exactly 2n connections: with n = 1000, point 999 is
    // joined to points 0 and 1. From n = 3 up no point is joined to itself.
    NewConnection(c, board, points[i], points[(i + 1) % n]);
    NewConnection(c, board, points[i], points[(i + 2) % n]);
  }
  return board;
}

std::string FileName(int n) { return "B" + std::to_string(n) + ".CUP"; }

// Writes the board of n points once and returns the file's bytes.
std::string BoardFileBytes(int n) {
  // The working directory stays changed after the return, and callers rely on it when they open
  // the file by its bare name.
  if (chdir(BenchDirectory().c_str()) != 0) return {};
  Board* board = MakeBoard(n, FileName(n));
  SaveBoard(board);
  // The saved board is dropped so that the caller's first load begins from the start-up state.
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
  // The bare name is looked up in the working directory, and the file exists only once the loop
  // has saved it.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(FileName(n)));
  ResetProgramState();
}

void BM_LoadBoardFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The call leaves the file on disk for the loop; the bytes themselves serve only for the size
  // counter.
  const std::string bytes = BoardFileBytes(n);
  for (auto _ : state) {
    FileOutcome outcome = LoadBoardFile(FileName(n));
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    state.PauseTiming();
    // The count has to be read before the reset below, which drops the loaded board. Both stay
    // outside the timing.
    if (currentBoard->pointCount != n) state.SkipWithError("points lost");
    ResetProgramState();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Parses the same bytes from memory each time, so the gap to BM_LoadBoardFile is the cost of
// getting at the file.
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

// ---------------------------------------------------------------- the floor
// The least a load can do with the same file: read it into memory, parse
// every point value (number, x, y) and connection value (two numbers) with
// std::from_chars, and make the same records through the model's
// constructors, the points found by number in an array. Nothing is checked
// beyond what from_chars checks.

struct FloorPoint {
  std::uint32_t number;
  double x, y;
};

// Returns end when the character is not found, so callers can compare the result with end.
const char* SkipTo(const char* p, const char* end, char wanted) {
  while (p < end && *p != wanted) ++p;
  return p;
}

// Sorts entries by their form: "7:2.5,-0.125;" adds point 7 at (2.5, -0.125), while "7:8;" adds 7
// and 8 to ends. Tags are skipped whatever their name. Both vectors are appended to, so the caller
// empties them first.
void ParseFloor(const char* p, const char* end, std::vector<FloorPoint>& points,
                std::vector<std::uint32_t>& ends) {
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
    if (p == end) break;
    if (*p < '0' || *p > '9') {  // a tag
      p = SkipTo(p, end, '>') + 1;
      continue;
    }
    std::uint32_t first = 0;
    p = std::from_chars(p, end, first).ptr + 1;  // the ':'
    const char* value = p;
    const char* stop = SkipTo(p, end, ';');
    // A dot before the ';' marks a point. This relies on points being written with a decimal point
    // in at least one coordinate and on connections holding whole numbers.
    if (SkipTo(value, stop, '.') != stop) {
      FloorPoint point{first, 0, 0};
      p = std::from_chars(value, stop, point.x).ptr + 1;  // the ','
      std::from_chars(p, stop, point.y);
      points.push_back(point);
    } else {
      std::uint32_t second = 0;
      std::from_chars(value, stop, second);
      // Ends is flat: connection k takes elements 2k and 2k + 1.
      ends.push_back(first);
      ends.push_back(second);
    }
    p = stop + 1;
  }
}

// All points are made before the first connection, so every number in ends must belong to a point
// in points. Numbers index byNumber directly and must be below its size.
void MakeFloorRecords(const std::vector<FloorPoint>& points, const std::vector<std::uint32_t>& ends,
                      std::vector<Point*>& byNumber) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  for (const FloorPoint& p : points) {
    NewPoint(byNumber[p.number], currentBoard, currentGroup, p.x, p.y,
             static_cast<std::uint16_t>(p.number));
  }
  Connection* c = nullptr;
  // Written as i + 1 < size because size - 1 would wrap round to a huge value for an empty vector.
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    NewConnection(c, currentBoard, byNumber[ends[i]], byNumber[ends[i + 1]]);
  }
}

void BM_ParseFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string bytes = BoardFileBytes(n);
  std::vector<char> data(bytes.size());
  std::vector<FloorPoint> points;
  std::vector<std::uint32_t> ends;
  // One slot for every 16-bit number. Slots are not cleared between iterations: the same file
  // fills the same slots again before they are read.
  std::vector<Point*> byNumber(65536, nullptr);
  for (auto _ : state) {
    const int fd = open(FileName(n).c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = read(fd, data.data(), data.size());
    close(fd);
    // A failed open shows up here too, since read then returns -1.
    if (got != static_cast<ssize_t>(data.size())) state.SkipWithError("read");
    // Clearing keeps the capacity, so after the first iteration the vectors no longer grow.
    points.clear();
    ends.clear();
    ParseFloor(data.data(), data.data() + data.size(), points, ends);
    MakeFloorRecords(points, ends, byNumber);
    state.PauseTiming();
    if (currentBoard->pointCount != n) state.SkipWithError("points lost");
    ResetProgramState();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The heap-filling board (65,535 points, 2.7 million connections between
// random points) saved and loaded again.
void BM_HeapFillingLoad(benchmark::State& state) {
  if (chdir(BenchDirectory().c_str()) != 0) state.SkipWithError("no directory");
  const std::string name = "HEAPFULL.CUP";
  MakeHeapFillingBoard(HeapFillingConnections());
  currentBoard->fileName.Set(name);
  SaveBoard(currentBoard);
  // The board nearly fills the accounted heap, so it has to go before the file is loaded; two of
  // them would not fit. The reset inside the loop is needed for the same reason.
  ResetProgramState();
  for (auto _ : state) {
    FileOutcome outcome = LoadBoardFile(name);
    if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    state.PauseTiming();
    ResetProgramState();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(name));
}
BENCHMARK(BM_HeapFillingLoad)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SaveBoard)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardFile)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
// Takes the same sizes as BM_LoadBoardFile, so the two can be compared row by row.
BENCHMARK(BM_ParseFloor)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardFromBytes)->Arg(1000)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
