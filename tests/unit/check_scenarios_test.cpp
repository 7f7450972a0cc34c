// F3, Tab and Shift+Tab as a user meets them, through cuprex-replay: the
// count on the message line, the markers in colour 4 (which the board uses
// for nothing else), the count following an edit and its undo, Tab and
// Shift+Tab centring the view on the findings in turn, the records of the
// finding under the mouse, and F3 taking everything away again.
#include <gtest/gtest.h>

#include <string>

#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

// Pixels of colour 4 in the drawing area.
int RedPixels(const Pixels& shot) {
  int red = 0;
  for (int y = 10; y <= 350; ++y) {
    for (int x = 10; x <= 630; ++x) red += At(shot, x, y) == 4;
  }
  return red;
}

// The cross of a finding's marker, nine pixels each way, centred there.
bool MarkerAt(const Pixels& shot, int x, int y) {
  for (int d = -4; d <= 4; ++d) {
    if (At(shot, x + d, y + d) != 4 || At(shot, x + d, y - d) != 4) return false;
  }
  return true;
}

// Three connections at the start-up view (the world origin at pixel 320,180):
// one along row 150 from column 150 to 500, two down columns 400 and 250
// across it. The ends are pads, far from everything else: two shorts, at
// world (-70,-30) and (80,-30), pixels (250,150) and (400,150).
TEST(CheckScenario, F3CountsAndMarksTabVisitsTheFindingsAndTheyFollowEdits) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 150 150\nkey Space\npass 2\nmove 500 150\nkey Space\npass 2\n"
      "move 400 60\nkey Space\npass 2\nmove 400 300\nkey Space\npass 2\n"
      "move 250 60\nkey Space\npass 2\nmove 250 300\nkey Space\npass 2\n"
      "move 600 320\npass 2\nshot before.png\n"
      "key F3\npass 2\nshot shown.png\n"
      "move 250 250\npass\nkey Delete\npass 2\nshot deleted.png\n"
      "key Ctrl+Z\npass 2\nmove 600 320\npass 2\nshot undone.png\n"
      "key Tab\npass 2\nshot first.png\n"
      "key Tab\npass 2\nshot second.png\n"
      "key Shift+Tab\npass 2\nshot back.png\n"
      "move 320 180\npass 2\nshot hovered.png\n"
      "move 600 320\npass 2\nshot away.png\n"
      "key F3\npass 2\nshot hidden.png\n"
      "key Tab\npass 2\nshot ignored.png\n"
      "key Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels before = Shot(dir, "before.png");
  EXPECT_EQ(RedPixels(before), 0);

  const Pixels shown = Shot(dir, "shown.png");
  EXPECT_EQ(MessageLineDifferences(shown, "Kontrola: 2 chyby, Tab dalsi"), 0);
  EXPECT_TRUE(MarkerAt(shown, 250, 150));
  EXPECT_TRUE(MarkerAt(shown, 400, 150));

  // Delete takes the connection at column 250 and its ends: one short left,
  // then the undo brings it back.
  const Pixels deleted = Shot(dir, "deleted.png");
  EXPECT_EQ(MessageLineDifferences(deleted, "Kontrola: 1 chyba, Tab dalsi"), 0);
  EXPECT_FALSE(MarkerAt(deleted, 250, 150));
  EXPECT_TRUE(MarkerAt(deleted, 400, 150));
  const Pixels undone = Shot(dir, "undone.png");
  EXPECT_EQ(MessageLineDifferences(undone, "Kontrola: 2 chyby, Tab dalsi"), 0);
  EXPECT_EQ(ScreenDifferences(undone, shown), 0);

  // Tab goes by y, then x: first (-70,-30), then (80,-30), each then at the
  // view's centre; Shift+Tab goes back.
  const Pixels first = Shot(dir, "first.png");
  EXPECT_EQ(
      MessageLineDifferences(
          first, "1/2 short -70.000,-30.000: spoj -170.000,-30.000 - 180.000,-30.000 a spoj -70"),
      0);
  EXPECT_TRUE(MarkerAt(first, 320, 180));
  EXPECT_TRUE(MarkerAt(first, 470, 180));
  const Pixels second = Shot(dir, "second.png");
  EXPECT_EQ(
      MessageLineDifferences(
          second, "2/2 short 80.000,-30.000: spoj -170.000,-30.000 - 180.000,-30.000 a spoj 80.0"),
      0);
  EXPECT_TRUE(MarkerAt(second, 320, 180));
  EXPECT_TRUE(MarkerAt(second, 170, 180));
  const Pixels back = Shot(dir, "back.png");
  EXPECT_EQ(Differences(back, first, 0, 0, 639, 479), 0);

  // The mouse on the marker: the two crossing tracks in colour 4 (row 180
  // and column 320 far from the marker), and its square; away, as before.
  const Pixels hovered = Shot(dir, "hovered.png");
  EXPECT_EQ(At(hovered, 500, 180), 4);
  EXPECT_EQ(At(hovered, 320, 300), 4);
  EXPECT_EQ(At(back, 500, 180), 7);
  const Pixels away = Shot(dir, "away.png");
  EXPECT_EQ(Differences(away, back, 10, 10, 630, 350), 0);

  // F3 again: no marker, the idle message; Tab then does nothing.
  const Pixels hidden = Shot(dir, "hidden.png");
  EXPECT_EQ(RedPixels(hidden), 0);
  EXPECT_EQ(MessageLineDifferences(
                hidden, " cuprex - editor plosnych spoju, nabidku vyvolate klavesou Esc"),
            0);
  EXPECT_EQ(ScreenDifferences(Shot(dir, "ignored.png"), hidden), 0);
}

// The count names one finding as "chyba", two to four as "chyby", five and
// more as "chyb", and a clean board as "bez chyb".
TEST(CheckScenario, TheCountHasTheCzechNumberForms) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "key F3\npass 2\nshot none.png\n"
      "move 100 100\nkey Space\npass 2\nmove 100 100\nkey Space\npass 2\nshot one.png\n"
      "move 150 100\nkey Space\npass 2\nmove 150 100\nkey Space\npass 2\n"
      "move 200 100\nkey Space\npass 2\nmove 200 100\nkey Space\npass 2\nshot three.png\n"
      "move 250 100\nkey Space\npass 2\nmove 250 100\nkey Space\npass 2\n"
      "move 300 100\nkey Space\npass 2\nmove 300 100\nkey Space\npass 2\nshot five.png\n"
      "key Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // Each connection from a point to itself, 50 units from the next: one
  // zero-length finding each.
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "none.png"), "Kontrola: bez chyb"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "one.png"), "Kontrola: 1 chyba, Tab dalsi"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "three.png"), "Kontrola: 3 chyby, Tab dalsi"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "five.png"), "Kontrola: 5 chyb, Tab dalsi"), 0);
}

}  // namespace
