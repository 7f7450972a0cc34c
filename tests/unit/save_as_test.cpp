// The save-as prompt: the name it builds from the keys, the file it writes,
// and the message line while it is open.
#include "dialogs/save_as.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/keyboard.h"
#include "render/status_bar.h"
#include "replay_harness.h"

namespace {

using namespace dialog_test;

class SaveAsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    NewBoard(board);
    Group* group = nullptr;
    NewGroup(group, board, nullptr);
    Point* a = nullptr;
    Point* b = nullptr;
    NewPoint(a, board, group, 1.0, 2.0, 0);
    NewPoint(b, board, group, 30.0, -4.0, 0);
    Connection* c = nullptr;
    NewConnection(c, board, a, b);
  }

  // What the directory holds, as "name name ...", sorted.
  std::string FilesInDir() const {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.path().c_str())) {
      while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
  }

  TempDir dir;
  Board* board = nullptr;
};

struct NameCase {
  const char* start;  // the board's fileName when the prompt opens
  const char* typed;  // keys, "\b" for Backspace
  const char* saved;  // the fileName after Enter, the one file written
};

TEST_F(SaveAsTest, EnterStoresTheNameAndSavesUnderIt) {
  const NameCase cases[] = {
      {"NOVY.CUP", "\b\b\b\b\b\b\b\bTEST", "TEST.CUP"},
      {"", "ABCDEFGH", "ABCDEFGH.CUP"},
      {"", "ABCDEFGHI", "ABCDEFGHI"},  // nine characters: no extension
      {"", "TEST.", "TEST."},          // has a dot: nothing added
      {"", "", ".CUP"},
      {"", "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},  // the thirteenth is ignored
      {"", "A B-C*D\\E", "ABCDE.CUP"},        // space - * \ are ignored
      {"", "\bX", "X.CUP"},                   // Backspace on an empty name
      {"", "teSt_1", "teSt_1.CUP"},           // case kept; digits and '_' accepted
      {"NOVY.CUP", "X", "NOVY.CUPX"},         // typed after the present name
      // A longer name from a load: Enter saves under it whole; typing waits
      // until Backspace has brought it under 12 characters.
      {"my_long_board_name.cup", "XY", "my_long_board_name.cup"},
      {"my_long_board_name.cup", "\b\b\b\b\b\b\b\b\b\b\bXY", "my_long_boaX"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\" after \"" + c.start + "\"");
    TempDir caseDir;
    ScopedChdir in(caseDir.path());
    board->fileName.Set(c.start);
    PushText(c.typed);
    PushKey(kEnter);
    const FileOutcome outcome = SaveBoardAs(board);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(board->fileName.Str(), c.saved);
    EXPECT_TRUE(KeyboardEmpty());
    EXPECT_FALSE(ReadFileBytes(caseDir.File(c.saved)).empty());
  }
}

TEST_F(SaveAsTest, EscKeepsTheNameAndWritesNothing) {
  ScopedChdir in(dir.path());
  PushText("\b\b\b\bOTHER");
  PushKey(kEsc);
  EXPECT_TRUE(SaveBoardAs(board).ok);
  EXPECT_EQ(board->fileName.Str(), "NOVY.CUP");
  EXPECT_EQ(FilesInDir(), "");
}

TEST_F(SaveAsTest, NullBoardReturnsAtOnceWithoutDrawing) {
  PushText("X");
  const Pixels before = Snapshot();
  EXPECT_TRUE(SaveBoardAs(nullptr).ok);
  EXPECT_EQ(RegionDiff(Snapshot(), before, 0, 0, 639, 479), "");
  EXPECT_FALSE(KeyboardEmpty());  // no key was read
}

TEST_F(SaveAsTest, MessageLineShowsTheWorkingName) {
  ScopedChdir in(dir.path());
  ShowMessage(" (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec");
  const auto line = [](const std::string& name) {
    const Pixels saved = Snapshot();
    ShowMessage(" Ulozit jako: " + name);
    Pixels expected = Snapshot();
    Restore(saved);
    return expected;
  };
  PollSteps steps;
  Pixels opened;
  Pixels shorter;
  Pixels grown;
  Pixels emptied;
  steps.Then([&] {
    opened = Snapshot();
    PushKey(kBackspace);
  });
  steps.Then([&] {
    shorter = Snapshot();
    PushText("ZZ-");
  });
  steps.Then([&] {
    grown = Snapshot();
    for (int i = 0; i < 12; ++i) PushKey(kBackspace);
  });
  steps.Then([&] {
    emptied = Snapshot();
    PushKey(kEsc);
  });
  SaveBoardAs(board);
  EXPECT_TRUE(steps.AllRun());
  // The menu's prompt is gone at once; after a Backspace the shorter text
  // stands on a freshly cleared line.
  EXPECT_EQ(RegionDiff(opened, line("NOVY.CUP"), 10, 356, 630, 369), "");
  EXPECT_EQ(RegionDiff(shorter, line("NOVY.CU"), 10, 356, 630, 369), "");
  EXPECT_EQ(RegionDiff(grown, line("NOVY.CUZZ"), 10, 356, 630, 369), "");
  EXPECT_EQ(RegionDiff(emptied, line(""), 10, 356, 630, 369), "");
  EXPECT_EQ(GetColor(), 7);
}

// A name longer than the line shows its end, where the editing happens.
TEST_F(SaveAsTest, ANameLongerThanTheLineShowsItsEnd) {
  ScopedChdir in(dir.path());
  const std::string name = std::string(40, 'a') + std::string(40, 'b') + ".cup";
  board->fileName.Set(name);
  PollSteps steps;
  Pixels opened;
  steps.Then([&] {
    opened = Snapshot();
    PushKey(kEsc);
  });
  SaveBoardAs(board);
  EXPECT_TRUE(steps.AllRun());
  const Pixels expected =
      Reference([&] { ShowMessage(" Ulozit jako: ~" + name.substr(name.size() - 62)); });
  EXPECT_EQ(RegionDiff(opened, expected, 10, 356, 639, 369), "");
  EXPECT_EQ(board->fileName.Str(), name);
}

TEST_F(SaveAsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  ScopedChdir in(dir.path());
  WriteFileBytes(dir.File("OLD.CUP"), "old contents\r\n");
  ASSERT_EQ(mkdir(dir.File("SUB.CUP").c_str(), 0755), 0);
  PushText("\b\b\b\b\b\b\b\bSUB.CUP");
  PushKey(kEnter);
  const FileOutcome outcome = SaveBoardAs(board);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.message.find("SUB.CUP"), std::string::npos) << outcome.message;
  EXPECT_EQ(ReadFileBytes(dir.File("OLD.CUP")), "old contents\r\n");
  EXPECT_EQ(FilesInDir(), "OLD.CUP SUB.CUP");
}

// A save-as that fails (here onto a directory) leaves the board's name as it
// was: the status bar still names the old file and U still saves there. A
// board loaded only in part keeps that mark until a save-as works.
TEST_F(SaveAsTest, FailedSaveKeepsTheBoardsNameAndItsMark) {
  ScopedChdir in(dir.path());
  ASSERT_EQ(mkdir(dir.File("SUB.CUP").c_str(), 0755), 0);
  board->fileName.Set("OLD.CUP");
  board->partlyLoaded = true;
  PushText("\b\b\b\b\b\b\bSUB");
  PushKey(kEnter);
  EXPECT_FALSE(SaveBoardAs(board).ok);
  EXPECT_EQ(board->fileName.Str(), "OLD.CUP");
  EXPECT_TRUE(board->partlyLoaded);
  EXPECT_FALSE(SaveBoardOverItsFile(board).ok) << "still only part of OLD.CUP";
  EXPECT_EQ(FilesInDir(), "SUB.CUP");

  // The same name typed again is a choice too: the part is saved, the mark goes.
  PushKey(kEnter);
  ASSERT_TRUE(SaveBoardAs(board).ok);
  EXPECT_EQ(board->fileName.Str(), "OLD.CUP");
  EXPECT_FALSE(board->partlyLoaded);
  const std::string saved = ReadFileBytes(dir.File("OLD.CUP"));
  ASSERT_NE(saved.find("1.00000,2.00000"), std::string::npos);
  std::filesystem::remove(dir.File("OLD.CUP"));
  ASSERT_TRUE(SaveBoardOverItsFile(board).ok);
  EXPECT_EQ(ReadFileBytes(dir.File("OLD.CUP")), saved);
}

}  // namespace
