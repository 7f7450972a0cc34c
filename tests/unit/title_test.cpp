// The window title follows the current board's file name.
#include "shell/title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/create.h"
#include "model/current_board.h"
#include "model/history.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/window_title.h"

namespace {

// The tests drive UpdateTitle by hand after each change to the board or the selection, then read
// the result in two ways: WindowTitle() gives the text now in force, and this list gathers each
// text handed to the hook. The list shows what the title alone cannot, namely how often it was
// really set.
std::vector<std::string> shownTitles;
void RecordTitle(const char* title) { shownTitles.emplace_back(title); }

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shownTitles.clear();
    SetWindowTitleHook(RecordTitle);
  }
  void TearDown() override {
    // The hook goes first so that the closing update is not recorded. That update comes after the
    // selection is cleared, so it reads no freed board, and it leaves the plain "cuprex": a title
    // left at NOVY.CUP would hide the first change of the next test.
    SetWindowTitleHook(nullptr);
    FreeAllBoardsQuietly();
    SelectBoard(nullptr);
    UpdateTitle();
  }
};

// " *" while the board differs from what was loaded or saved; undoing back
// to that state takes it away as a save does.
TEST_F(TitleTest, MarksABoardWithUnsavedChanges) {
  Board* board = nullptr;
  NewBoard(board);
  SelectBoard(board);
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP");
  BeginStep(board);
  Point* point = nullptr;
  NewPoint(point, board, nullptr, 1.0, 2.0, 0);
  EndStep();
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP *");
  ASSERT_TRUE(UndoStep(board));
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP");
  ASSERT_TRUE(RedoStep(board));
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP *");
  MarkBoardSaved(board);
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP");
}

TEST_F(TitleTest, NamesTheCurrentBoardsFileAndChangesOnlyWithIt) {
  Board* first = nullptr;
  NewBoard(first);
  SelectBoard(first);
  UpdateTitle();
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 NOVY.CUP");
  first->fileName.Set("my_long_board_name.cup");
  UpdateTitle();
  EXPECT_EQ(WindowTitle(), "cuprex \u2013 my_long_board_name.cup");
  Board* second = nullptr;
  NewBoard(second);
  SelectBoard(second);
  UpdateTitle();
  SelectBoard(nullptr);
  UpdateTitle();
  UpdateTitle();
  // Six updates give four entries, since a repeat with the same text is not passed on. NOVY.CUP
  // appears twice because another title came between.
  EXPECT_EQ(shownTitles, (std::vector<std::string>{"cuprex \u2013 NOVY.CUP",
                                                   "cuprex \u2013 my_long_board_name.cup",
                                                   "cuprex \u2013 NOVY.CUP", "cuprex"}));
}

}  // namespace
