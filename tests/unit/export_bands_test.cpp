// The picture is drawn in bands of rows, several at once, and written a
// band at a time: whatever the bands, it is the picture drawn whole, and the
// PNG that libpng reads back is that picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "export/export_files.h"
#include "export/raster.h"
#include "export_test_support.h"
#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "model/state.h"
#include "platform/png_file.h"
#include "platform/terminal_progress.h"

namespace {

using namespace export_test;

constexpr std::int64_t kMm = 1'000'000;

// Pads close together (whole tiles, stamps), long tracks across many bands,
// an outline of long dashed edges and one of a single vertex, two colours
// of tracks and of pads in runs that alternate.
ExportBoard MixedBoard() {
  ExportBoard board;
  std::mt19937 random(5);
  auto at = [&](std::int64_t extent) {
    return NmPoint{static_cast<std::int64_t>(random() % extent),
                   -static_cast<std::int64_t>(random() % extent)};
  };
  for (int i = 0; i < 400; ++i) {
    board.tracks.push_back(
        {at(60 * kMm), at(60 * kMm), static_cast<std::uint8_t>(i % 3 ? 7 : 12), i % 5 == 0});
  }
  for (int i = 0; i < 900; ++i) {
    const NmPoint grid{(i % 30) * kMm, -(i / 30) * kMm};
    board.pads.push_back({grid, static_cast<std::uint8_t>(i % 7 ? 10 : 13)});
  }
  board.vertices = {{0, 0}, {60 * kMm, -3 * kMm}, {20 * kMm, -59 * kMm}, {40 * kMm, -20 * kMm}};
  board.outlines = {{0, 3, 11}, {3, 1, 9}};
  return board;
}

TEST(ExportBands, AnyBandsMakeThePictureDrawnWhole) {
  const ExportBoard board = MixedBoard();
  ExportOptions options;
  options.dpi = 150;
  for (bool light : {false, true}) {
    options.light = light;
    Raster whole;
    std::string reason;
    ASSERT_TRUE(RasterisePicture(board, options, 1 << 20, whole, reason)) << reason;
    ASSERT_GT(whole.height, 300);
    for (int rows : {8, 16, 136, 0}) {
      SCOPED_TRACE(rows);
      Raster banded;
      ASSERT_TRUE(RasterisePicture(board, options, rows, banded, reason)) << reason;
      EXPECT_EQ(banded.width, whole.width);
      EXPECT_TRUE(banded.rgb == whole.rgb);
    }
  }
}

// Through the command line: the file libpng reads is the picture, row for
// row, across the bands and the IDAT chunks they make.
TEST(ExportBands, TheFileIsThePictureAsLibpngReadsIt) {
  TempDir dir;
  std::string text = "<CUPREX><SKUPINA><BODY>";
  for (int i = 1; i <= 200; ++i) {
    text += std::to_string(i) + ":" + std::to_string((i * 7919) % 4000) + "," +
            std::to_string((i * 104729) % 4000) + ";";
  }
  text += "</BODY></SKUPINA><SPOJE>";
  for (int i = 1; i < 200; ++i) text += std::to_string(i) + ":" + std::to_string(i + 1) + ";";
  WriteFileBytes(dir.File("MANY.CUP"), text + "</SPOJE></CUPREX>\r\n");
  const ExportRun run = RunExport({"png", dir.File("MANY.CUP"), "--dpi", "200"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Image read = ReadImage(dir.File("MANY.png"));

  ASSERT_TRUE(LoadBoardFile(dir.File("MANY.CUP")).ok);
  ExportOptions options;
  options.dpi = 200;
  ExportBoard board;
  ASSERT_TRUE(PrepareExport(currentBoard, currentGroup, options, "MANY.CUP", board).ok);
  Raster drawn;
  std::string reason;
  ASSERT_TRUE(RasterisePicture(board, options, 1 << 20, drawn, reason)) << reason;
  ReleaseBoardsBefore(nullptr);
  EXPECT_EQ(read.width, drawn.width);
  ASSERT_GT(read.height, 600);  // several bands
  EXPECT_TRUE(read.rgb == drawn.rgb);
}

// A percentage on standard error only when it is a terminal, once the work
// has taken half a second; the line is cleared at the end.
TEST(ExportBands, ProgressReachesOnlyATerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int savedError = dup(STDERR_FILENO);
  auto follow = [](int fd, bool waitForLine) {
    dup2(fd, STDERR_FILENO);
    TerminalProgress progress;
    StartTerminalProgress(progress, "cuprex: Exportuji B.png");
    const auto start = std::chrono::steady_clock::now();
    const auto limit = start + std::chrono::seconds(waitForLine ? 20 : 1);
    while (std::chrono::steady_clock::now() < limit &&
           !(waitForLine && progress.shownPercent >= 0)) {
      ShowTerminalProgress(progress, 42, 100);
    }
    EndTerminalProgress(progress);
  };
  follow(terminal, true);
  follow(pipeEnds[1], false);
  dup2(savedError, STDERR_FILENO);
  close(savedError);
  close(pipeEnds[1]);
  char buffer[256];
  const ssize_t fromPipe = read(pipeEnds[0], buffer, sizeof buffer);
  EXPECT_EQ(fromPipe, 0) << "a pipe receives no progress";
  const ssize_t fromTerminal = read(master, buffer, sizeof buffer);
  ASSERT_GT(fromTerminal, 0);
  const std::string shown(buffer, static_cast<std::size_t>(fromTerminal));
  EXPECT_EQ(shown.rfind("\rcuprex: Exportuji B.png: 42 %\r", 0), 0u) << shown;
  EXPECT_TRUE(shown.ends_with("\r")) << "the line is cleared";
  close(pipeEnds[0]);
  close(terminal);
  close(master);
}

}  // namespace
