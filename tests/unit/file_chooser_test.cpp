// The file chooser: its rows, the highlight and the window, loading the
// chosen file, and the list's memory.
#include "dialogs/file_chooser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "files/cup_reader.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "render/list_line.h"
#include "replay_harness.h"

namespace {

using namespace dialog_test;

class FileChooserTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    NewBoard(startBoard);
    currentBoard = startBoard;
  }

  // A board file whose board is named after the file.
  void MakeBoardFile(const std::string& name) {
    Board* b = nullptr;
    NewBoard(b);
    b->name.Set("B " + name);
    b->fileName.Set(name);
    ScopedChdir in(dir.path());
    ASSERT_TRUE(SaveBoard(b).ok);
  }

  // What the chooser shows for `names` from `first` with `selected` lit.
  static Pixels ListReference(const std::vector<std::string>& names, std::size_t first,
                              std::size_t selected) {
    return Reference([&] {
      for (std::size_t i = first; i < names.size() && i < first + 31; ++i) {
        DrawListLine(static_cast<int>(i - first + 1), i == selected ? 14 : 7,
                     names[i] + "        ");
      }
    });
  }

  FileOutcome Choose(PollSteps& steps) {
    ScopedChdir in(dir.path());
    const FileOutcome outcome = ChooseBoardFile();
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(steps.overruns(), 0);
    return outcome;
  }

  TempDir dir;
  Board* startBoard = nullptr;
};

// A lit pixel of the row, in the colour it has now.
std::pair<int, int> LitPixel(int row) {
  for (int y = 10 * row + 12; y < 10 * row + 20; ++y) {
    for (int x = 20; x < 200; ++x) {
      if (GetPixel(x, y) != 0) return {x, y};
    }
  }
  ADD_FAILURE() << "row " << row << " is empty";
  return {0, 0};
}

void Paint(std::pair<int, int> at, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(at.first, at.second, at.first, at.second);
}

TEST(DrawListLineTest, DrawsAtColumnTwentyAndTenPixelsPerRow) {
  InitGraph();
  DrawListLine(3, 14, "X");
  EXPECT_EQ(ColoursIn(Snapshot(), 20, 42, 27, 49), (1u << 0) | (1u << 14));
  unsigned elsewhere =
      ColoursIn(Snapshot(), 0, 0, 639, 41) | ColoursIn(Snapshot(), 0, 50, 639, 479);
  elsewhere |= ColoursIn(Snapshot(), 0, 42, 19, 49) | ColoursIn(Snapshot(), 28, 42, 639, 49);
  EXPECT_EQ(elsewhere, 1u << 0);
  EXPECT_EQ(GetColor(), 14);
}

TEST_F(FileChooserTest, NoFilesShowsTheMessageAndLoadsNothing) {
  for (std::uint8_t closing : {kEnter, kEsc}) {
    PollSteps steps;
    Pixels shown;
    steps.Then([&] {
      shown = Snapshot();
      PushScan(kDown);
      PushScan(kUp);
    });
    steps.Then([&] { PushKey(closing); });
    EXPECT_TRUE(Choose(steps).ok);
    EXPECT_EQ(
        AreaDiff(shown, Reference([] { DrawListLine(1, 7, "Nebyly nalezeny zadne soubory"); })),
        "");
    EXPECT_EQ(currentBoard, startBoard);
    EXPECT_EQ(BoardList, startBoard);
  }
}

TEST_F(FileChooserTest, NamesAscendingWithTheFirstHighlighted) {
  for (const char* name : {"b.cup", "A.CUP", "zz.CUP", "C1.Cup"}) MakeBoardFile(name);
  WriteFileBytes(dir.File("notes.txt"), "x");
  PollSteps steps;
  Pixels shown;
  steps.Then([&] {
    shown = Snapshot();
    PushKey(kEsc);
  });
  Choose(steps);
  EXPECT_EQ(AreaDiff(shown, ListReference({"A.CUP", "C1.Cup", "b.cup", "zz.CUP"}, 0, 0)), "");
}

// Every board file is listed whatever the length of its name; a row cut to
// the drawing area ends in "~", and the board loaded keeps the whole name.
TEST_F(FileChooserTest, LongNamesAreListedCutToTheRowAndLoadedWhole) {
  const std::string longName = std::string(90, 'q') + ".cup";
  for (const std::string& name : {std::string("my_board_v2.cup"), longName, std::string("A.CUP")}) {
    MakeBoardFile(name);
  }
  PollSteps steps;
  Pixels shown;
  steps.Then([&] {
    shown = Snapshot();
    PushScan(kDown);
    PushScan(kDown);
    PushKey(kEnter);
  });
  ASSERT_TRUE(Choose(steps).ok);
  const Pixels expected = Reference([&] {
    DrawListLine(1, 14, "A.CUP        ");
    DrawListLine(2, 7, "my_board_v2.cup        ");
    DrawListLine(3, 7, std::string(75, 'q') + "~");
  });
  EXPECT_EQ(RegionDiff(shown, expected, 0, 0, 639, 479), "");
  ASSERT_NE(currentBoard, startBoard);
  EXPECT_EQ(currentBoard->fileName.Str(), longName);
  // Saved back under that name, not a shortened one.
  ScopedChdir in(dir.path());
  currentBoard->name.Set("CHANGED");
  ASSERT_TRUE(SaveBoard(currentBoard).ok);
  EXPECT_NE(ReadFileBytes(dir.File(longName)).find("CHANGED"), std::string::npos);
}

TEST_F(FileChooserTest, ThirtyTwoEntriesScrollByOne) {
  // Names of different lengths, so that a row drawn over another name would
  // leave pieces of it behind.
  std::vector<std::string> names;
  for (int i = 0; i < 32; ++i) {
    names.push_back((i % 2 == 0 ? "F" : "LONGNM") + std::to_string(10 + i) + ".CUP");
  }
  for (const std::string& name : names) MakeBoardFile(name);
  std::sort(names.begin(), names.end());

  PollSteps steps;
  std::vector<Pixels> shots;
  const auto shotThen = [&](int downs, int ups) {
    steps.Then([&, downs, ups] {
      shots.push_back(Snapshot());
      for (int i = 0; i < downs; ++i) PushScan(kDown);
      for (int i = 0; i < ups; ++i) PushScan(kUp);
    });
  };
  shotThen(30, 0);  // to row 31: no scroll
  shotThen(1, 0);   // past row 31: the window moves down by one
  shotThen(0, 30);  // back to row 1: no scroll
  shotThen(0, 1);   // past row 1: the window moves up by one
  shotThen(31, 0);  // to the last entry
  steps.Then([&] {
    shots.push_back(Snapshot());
    PushKey(kEnter);
  });
  const FileOutcome outcome = Choose(steps);
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_EQ(AreaDiff(shots[0], ListReference(names, 0, 0)), "");
  EXPECT_EQ(AreaDiff(shots[1], ListReference(names, 0, 30)), "");
  EXPECT_EQ(AreaDiff(shots[2], ListReference(names, 1, 31)), "");
  EXPECT_EQ(AreaDiff(shots[3], ListReference(names, 1, 1)), "");
  EXPECT_EQ(AreaDiff(shots[4], ListReference(names, 0, 0)), "");
  EXPECT_EQ(AreaDiff(shots[5], ListReference(names, 1, 31)), "");

  // Enter loaded the last entry as the new current board.
  EXPECT_TRUE(outcome.ok) << outcome.message;
  ASSERT_NE(currentBoard, startBoard);
  ASSERT_NE(currentBoard, nullptr);
  EXPECT_EQ(currentBoard->fileName.Str(), names[31]);
  EXPECT_EQ(currentBoard->name.Str(), "B " + names[31]);
}

TEST_F(FileChooserTest, UpOnFirstAndDownOnLastRedrawNothing) {
  MakeBoardFile("ONE.CUP");
  MakeBoardFile("TWO.CUP");
  PollSteps steps;
  std::pair<int, int> first;
  std::pair<int, int> second;
  int afterUp = -1;
  int afterDown = -1;
  int afterLastDown = -1;
  steps.Then([&] {
    first = LitPixel(1);
    Paint(first, 5);
    PushScan(kUp);
  });
  steps.Then([&] {
    afterUp = GetPixel(first.first, first.second);
    PushScan(kDown);
  });
  steps.Then([&] {
    afterDown = GetPixel(first.first, first.second);  // redrawn in grey
    second = LitPixel(2);
    Paint(second, 5);
    PushScan(kDown);
  });
  steps.Then([&] {
    afterLastDown = GetPixel(second.first, second.second);
    PushKey(kEsc);
  });
  Choose(steps);
  EXPECT_EQ(afterUp, 5);
  EXPECT_EQ(afterDown, 7);
  EXPECT_EQ(afterLastDown, 5);
}

TEST_F(FileChooserTest, ListIsFreedOnEscAndOnEnter) {
  for (int i = 0; i < 40; ++i) MakeBoardFile("F" + std::to_string(i) + ".CUP");
  const std::int32_t before = HeapFree();
  {
    PollSteps steps;
    std::int32_t whileOpen = 0;
    steps.Then([&] {
      whileOpen = HeapFree();
      PushKey(kEsc);
    });
    Choose(steps);
    EXPECT_EQ(before - whileOpen, 40 * 56);
    EXPECT_EQ(HeapFree(), before);
    EXPECT_EQ(currentBoard, startBoard);
  }
  // Enter keeps only what the load made: the same as loading the file directly.
  PushKey(kEnter);
  {
    PollSteps steps;
    Choose(steps);
  }
  const std::int32_t afterChoose = HeapFree();
  {
    ScopedChdir in(dir.path());
    ASSERT_TRUE(LoadBoardFile(currentBoard->fileName.View()).ok);
  }
  EXPECT_EQ(before - afterChoose, afterChoose - HeapFree());
}

TEST_F(FileChooserTest, FailedLoadIsReportedAndLoadsNothing) {
  MakeBoardFile("GONE.CUP");
  PollSteps steps;
  steps.Then([&] {
    // The file vanishes while the chooser shows it.
    EXPECT_EQ(unlink(dir.File("GONE.CUP").c_str()), 0);
    PushKey(kEnter);
  });
  const FileOutcome outcome = Choose(steps);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.message.find("GONE.CUP"), std::string::npos) << outcome.message;
  EXPECT_EQ(currentBoard, startBoard);
}

}  // namespace
