// The editor's export beside the board (the main menu's E): what it refuses
// to write over, the board cut short, and the bar and Esc of a long picture.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cup_test_support.h"
#include "dialog_test_support.h"
#include "export/export_files.h"
#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "files/load_progress.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/state.h"
#include "render/progress_bar.h"
#include "render/status_bar.h"
#include "replay_harness.h"

namespace {

using dialog_test::Pixels;
using dialog_test::Snapshot;

// One step per poll of the long work; afterwards it goes on untouched.
std::deque<std::function<void()>> steps;
int polls = 0;

void OnBusyPoll() {
  ++polls;
  if (steps.empty()) return;
  std::function<void()> step = std::move(steps.front());
  steps.pop_front();
  step();
}

const Backend kBusyBackend = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OnBusyPoll};

class ExportMenu : public cuptest::InTempDir {
 protected:
  void SetUp() override {
    cuptest::InTempDir::SetUp();
    KeyboardClear();
    ClockReset();
    InitGraph();
    SetTextStyle(0, 0, 1);
    steps.clear();
    polls = 0;
  }
  void TearDown() override {
    InstallBackend(nullptr);
    KeyboardClear();
    CloseGraph();
    ClockReset();
    cuptest::InTempDir::TearDown();
  }
  FileOutcome Export() { return ExportBesideBoardFile(currentBoard, currentGroup); }
};

// The message line as ShowMessage draws the text, left of the bar.
bool MessageTextIs(const std::string& text) {
  const Pixels shown = Snapshot();
  ShowMessage(text);
  bool same = true;
  for (int y = 356; y <= 369; ++y) {
    for (int x = 10; x < 400; ++x) same &= GetPixel(x, y) == shown[y * kScreenWidth + x];
  }
  return same;
}

TEST_F(ExportMenu, NeverWritesOverTheFileOfABoardTheEditorHolds) {
  WriteFileBytes("B.svg", kOneConnection);  // a board saved under the picture's name
  WriteFileBytes("B.CUP", kOneConnection);
  WriteFileBytes("X.gtl", kOneConnection);
  struct Case {
    std::vector<const char*> loads;  // the last is exported
    std::string message;
  };
  const Case cases[] = {
      {{"X.gtl"}, "Nelze zapsat soubor X.gtl: je to soubor exportovane desky; nic nezapsano"},
      {{"B.svg", "B.CUP"}, "Nelze zapsat soubor B.svg: je to soubor otevrene desky; nic nezapsano"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (const char* file : c.loads) ASSERT_TRUE(LoadBoardFile(file).ok);
    const FileOutcome outcome = Export();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(cuptest::DirectoryNames(), (std::vector<std::string>{"B.CUP", "B.svg", "X.gtl"}));
    EXPECT_EQ(ReadFileBytes("X.gtl"), kOneConnection);
    EXPECT_EQ(ReadFileBytes("B.svg"), kOneConnection);
    ReleaseBoardsBefore(nullptr);
  }
}

TEST_F(ExportMenu, ABoardWhoseFileEndsInsideItIsExportedOnlyOnceSaved) {
  const std::string whole = kOneConnection;
  WriteFileBytes("CUT.CUP", whole.substr(0, whole.find("</CUPREX>")));
  ASSERT_TRUE(LoadBoardFile("CUT.CUP").ok);  // the editor reads what there is
  const FileOutcome refused = Export();
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "Soubor CUT.CUP konci uprostred desky: ulozte ji (U), pak exportujte");
  EXPECT_EQ(cuptest::DirectoryNames(), std::vector<std::string>{"CUT.CUP"});
  ASSERT_TRUE(SaveBoard(currentBoard).ok);
  EXPECT_TRUE(ReadFileBytes("CUT.CUP").ends_with(" </SPOJE>\r\n</CUPREX>\r\n"));
  const FileOutcome exported = Export();
  EXPECT_TRUE(exported.ok) << exported.message;
  EXPECT_EQ(cuptest::DirectoryNames(),
            (std::vector<std::string>{"CUT.CUP", "CUT.drl", "CUT.gm1", "CUT.gtl", "CUT.gto",
                                      "CUT.gts", "CUT.png", "CUT.svg", "CUT.zip"}));
}

// Two points 150 mm apart: a picture of about 1800 x 1800 pixels at 300
// dpi, drawn in some eight bands, each of which polls.
void MakeWideBoard() {
  currentBoard->fileName.Set("WIDE.CUP");
  Point* a = nullptr;
  Point* b = nullptr;
  Connection* c = nullptr;
  NewPoint(a, currentBoard, currentGroup, 0, 0, 0);
  NewPoint(b, currentBoard, currentGroup, 5900, 5900, 0);
  NewConnection(c, currentBoard, a, b);
}

TEST_F(ExportMenu, ALongPictureShowsItsProgressAndEscCancelsIt) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  MakeWideBoard();
  InstallBackend(&kBusyBackend);
  progressShower = ShowProgressBar;  // as the program's start-up installs it
  int shownAt = 0;
  steps.push_back([] { ClockAdvance(kProgressAfterMs); });
  steps.push_back([&] {
    shownAt = polls;
    // The bar has begun to fill; the text says how far, after the first band.
    EXPECT_EQ(GetPixel(401, 362), 14);
    EXPECT_EQ(GetPixel(619, 362), 0);
    const Pixels shown = Snapshot();
    int percent = 1;
    for (; percent < 100; ++percent) {
      dialog_test::Restore(shown);
      if (MessageTextIs(" Exportuji WIDE.png: " + std::to_string(percent) + " %  (Esc zrusi)")) {
        break;
      }
    }
    EXPECT_LT(percent, 50);
    KeyboardPush('x');
    KeyboardPush(27);
  });
  const FileOutcome outcome = Export();
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Export zrusen, WIDE.png nezapsan");
  EXPECT_EQ(shownAt, 2);
  EXPECT_EQ(polls, 2) << "the picture stopped at the Esc";
  EXPECT_TRUE(KeyboardEmpty()) << "the keys of long work are its own";
  // The other formats were written before the picture; no temporary file is left.
  EXPECT_EQ(cuptest::DirectoryNames(),
            (std::vector<std::string>{"WIDE.drl", "WIDE.gm1", "WIDE.gtl", "WIDE.gto", "WIDE.gts",
                                      "WIDE.svg"}));
}

// Within half a second nothing shows and the keys typed ahead wait.
TEST_F(ExportMenu, AShortPictureShowsNothingAndKeepsTheKeys) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  MakeWideBoard();
  InstallBackend(&kBusyBackend);
  KeyboardPush(27);
  ShowMessage(kIdleMessage);
  const Pixels screen = Snapshot();
  const FileOutcome outcome = Export();
  EXPECT_TRUE(outcome.ok) << outcome.message;
  EXPECT_GT(polls, 2);
  EXPECT_TRUE(Snapshot() == screen);
  ASSERT_FALSE(KeyboardEmpty());
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_TRUE(std::filesystem::exists("WIDE.png"));
}

}  // namespace
