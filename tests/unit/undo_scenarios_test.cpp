// Undo and redo through the replay driver: a loaded board with groups and an
// outline, six steps of every kind, all taken back and done again; the saved
// files and the freeing log are compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "scenario_test.h"

namespace {

using namespace script_lines;

const std::string kSource = CUPREX_SOURCE_DIR "/tests/scenarios/";
constexpr int kSteps = 6;

std::string Load() { return "key Esc\npass\nkey n\nkey Enter\npass\n"; }

class UndoScenario : public ReplayScenarioTest {
 protected:
  void SetUp() override {
    ReplayScenarioTest::SetUp();
    WriteFileBytes(dir_.File("BOARD.CUP"), ReadFileBytes(kSource + "undo_board.cup"));
    edits_ = ReadFileBytes(kSource + "undo_edits.replay");
    ASSERT_FALSE(edits_.empty());
  }

  std::string edits_;
};

TEST_F(UndoScenario, UndoAllGivesTheLoadedFileAndRedoAllTheEditedOne) {
  Run(Load() + SaveAs("LOADED.CUP") + edits_ + SaveAs("EDITED.CUP") + Keys("Ctrl+Z", kSteps) +
      SaveAs("UNDONE.CUP") + Keys("Ctrl+Y", kSteps) + SaveAs("REDONE.CUP") + Quit());
  ASSERT_NE(File("LOADED.CUP"), File("EDITED.CUP")) << "the steps changed the board";
  EXPECT_EQ(File("UNDONE.CUP"), File("LOADED.CUP"));
  EXPECT_EQ(File("REDONE.CUP"), File("EDITED.CUP"));
}

TEST_F(UndoScenario, EachUndoTakesBackOneStep) {
  // One step fewer undone leaves the first step in place: not the loaded file.
  Run(Load() + SaveAs("LOADED.CUP") + edits_ + Keys("Ctrl+Z", kSteps - 1) + SaveAs("ONE.CUP") +
      Keys("Ctrl+Z", 1) + SaveAs("NONE.CUP") + Quit());
  EXPECT_NE(File("ONE.CUP"), File("LOADED.CUP"));
  EXPECT_EQ(File("NONE.CUP"), File("LOADED.CUP"));
}

TEST_F(UndoScenario, FreeingLogAfterUndoAllIsTheLogOfTheUntouchedBoard) {
  const ReplayRun untouched = Run(Load() + Quit());
  const ReplayRun undone = Run(Load() + edits_ + Keys("Ctrl+Z", kSteps) + Quit());
  EXPECT_EQ(undone.out, untouched.out);
  EXPECT_EQ(undone.err, "");
}

TEST_F(UndoScenario, NothingToUndoOrRedoRingsTheBellOnStandardErrorOnly) {
  const ReplayRun quiet = Run(Quit());
  const ReplayRun run = Run("shot before.png\n" + Keys("Ctrl+Z", 1) + Keys("Ctrl+Y", 1) +
                            "shot after.png\n" + Quit());
  EXPECT_EQ(run.out, quiet.out) << "standard output carries only the report";
  EXPECT_EQ(run.err, "\a\a");
  EXPECT_EQ(File("before.png"), File("after.png"));
}

TEST_F(UndoScenario, ANewStepAfterAnUndoDropsWhatCouldBeRedone) {
  Run(Load() + edits_ + Keys("Ctrl+Z", 2) + "key r\npass\n" + SaveAs("BEFORE.CUP") +
      Keys("Ctrl+Y", 1) + SaveAs("AFTER.CUP") + Quit());
  EXPECT_EQ(File("AFTER.CUP"), File("BEFORE.CUP"));
}

}  // namespace
