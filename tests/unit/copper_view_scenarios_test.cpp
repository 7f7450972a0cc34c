// The copper view (F2) driven through cuprex-replay as a user works in it:
// on and off again, the status area, hover, a drag, a connection and an
// outline drawn, the view keys. (The web tests play these scripts in the
// page too.)
#include <gtest/gtest.h>

#include <string>

#include "copper_screen.h"
#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

int DrawingAreaDifferences(const Pixels& a, const Pixels& b) {
  return Differences(a, b, 10, 10, 630, 350);
}

// A chain of three points with a branch, and a separate pair; F2 shows it as
// made, the status area unchanged; F2 again gives the normal screen back.
TEST(CopperViewScenario, F2AndBackGivesTheNormalScreen) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 150 100\nkey Space\npass 2\nmove 300 100\nkey Space\npass 2\n"
      "key Space\npass 2\nmove 300 250\nkey Space\npass 2\n"
      "key Space\npass 2\nmove 480 250\nkey Space\npass 2\n"
      "move 150 300\nkey Space\npass 2\nmove 250 330\nkey Space\npass 2\n"
      "key p\npass\nkey p\npass\nmove 560 60\npass 3\nshot normal.png\n"
      "key F2\npass 3\nshot copper.png\n"
      "key F2\npass 3\nshot back.png\n"
      "key F2\npass\nkey F2\npass\nkey F2\npass 3\nshot copper-again.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels normal = Shot(dir, "normal.png");
  const Pixels copper = Shot(dir, "copper.png");
  EXPECT_EQ(ScreenDifferences(Shot(dir, "back.png"), normal), 0);
  EXPECT_EQ(ScreenDifferences(Shot(dir, "copper-again.png"), copper), 0);
  EXPECT_EQ(Differences(copper, normal, 0, 352, 639, 479), 0) << "the status area";
  EXPECT_GT(DrawingAreaDifferences(copper, normal), 5000);
  // A pad at the chain's first point, its hole in the middle, its marker
  // over it (markers are on).
  EXPECT_EQ(At(copper, 150 + 23, 100), kCopper);
  EXPECT_EQ(At(copper, 150, 100), 0);
  EXPECT_EQ(At(copper, 150 - 5, 100), 2);
  // The track from (150, 100) to (300, 100), at its width.
  for (int dy = -4; dy <= 4; ++dy) EXPECT_TRUE(IsCopper(At(copper, 225, 100 + dy))) << dy;
  EXPECT_FALSE(IsCopper(At(copper, 225, 100 + 7)));
}

// The track under the mouse turns white and back; a drag moves a pad and its
// track with it, and ends in the picture of a board drawn that way.
TEST(CopperViewScenario, HoverAndADragWorkAsInTheNormalView) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 200 100\nkey Space\npass 2\nmove 450 100\nkey Space\npass 2\n"
      "key F2\nmove 325 250\npass 3\nshot idle.png\n"
      "move 325 103\npass 3\nshot hover.png\n"
      "move 325 250\npass 3\nshot left.png\n"
      "move 450 100\npass 2\npress left\npass\nmove 450 180\npass 2\nshot dragging.png\n"
      "move 450 250\npass 2\nrelease left\npass 3\nshot dragged.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels idle = Shot(dir, "idle.png");
  const Pixels hover = Shot(dir, "hover.png");
  EXPECT_EQ(At(idle, 325, 100), kCopper);
  EXPECT_EQ(At(hover, 325, 100), kHover);
  EXPECT_EQ(At(hover, 325, 100 + 4), kHover);
  EXPECT_EQ(DrawingAreaDifferences(Shot(dir, "left.png"), idle), 0);
  // While dragging and after: the pad where the mouse took it, none left
  // where it was.
  const Pixels dragging = Shot(dir, "dragging.png");
  EXPECT_TRUE(IsCopper(At(dragging, 450 + 23, 180)));
  EXPECT_FALSE(IsCopper(At(dragging, 450 + 23, 100)));
  const Pixels dragged = Shot(dir, "dragged.png");
  EXPECT_TRUE(IsCopper(At(dragged, 450 + 23, 250)));
  EXPECT_FALSE(IsCopper(At(dragged, 450 + 23, 100)));
  EXPECT_FALSE(IsCopper(At(dragged, 325, 100)));

  // The same board drawn with its end there, the net marked and the mouse
  // on the point, as the drag left them.
  TempDir direct;
  const ReplayRun drawn = RunReplay(
      "move 200 100\nkey Space\npass 2\nmove 450 250\nkey Space\npass 2\n"
      "press left\npass\nrelease left\npass\nkey F2\npass 3\nshot drawn.png\nkey Alt+X\npass\n",
      direct.path());
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(DrawingAreaDifferences(Shot(direct, "drawn.png"), dragged), 0);
}

// A connection drawn in the copper view: the white rubber band, then the
// new track with its pads; an outline drawn with O, F2 pressed on the way.
TEST(CopperViewScenario, DrawingConnectionsAndOutlinesInTheCopperView) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "key F2\npass\nmove 150 150\nkey Space\npass 2\nmove 400 150\npass 2\nshot band.png\n"
      "key Space\npass 2\nmove 300 300\npass 3\nshot track.png\n"
      "key O\npass\nmove 100 60\nkey Space\npass\nmove 500 60\nkey Space\npass\n"
      "key F2\npass\nkey F2\npass\nmove 500 80\nkey Space\npass\nkey Enter\npass 2\n"
      "shot outline.png\nkey F2\npass 2\nshot normal.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels band = Shot(dir, "band.png");
  EXPECT_EQ(At(band, 275, 150), kHover) << "the rubber band";
  const Pixels track = Shot(dir, "track.png");
  EXPECT_TRUE(IsCopper(At(track, 275, 150)));
  EXPECT_TRUE(IsCopper(At(track, 275, 150 + 4)));
  EXPECT_TRUE(IsCopper(At(track, 400 + 23, 150)));
  // The outline of the current group, dashed light cyan over the empty board.
  const Pixels outline = Shot(dir, "outline.png");
  int cyan = 0;
  for (int x = 110; x <= 490; ++x) cyan += At(outline, x, 60) == 11;
  EXPECT_GT(cyan, 150);
  EXPECT_EQ(Differences(outline, Shot(dir, "normal.png"), 100, 55, 500, 65), 0);
}

// The view keys act in the copper view as in the normal one: zoom, pan and
// the grid, with the same status area.
TEST(CopperViewScenario, ViewKeysWorkInTheCopperView) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 200 100\nkey Space\npass 2\nmove 450 100\nkey Space\npass 2\nmove 600 300\npass 2\n"
      "key F2\nkey +\npass\nkey +\npass\nkey Right\npass\nkey l\npass\nkey g\npass 3\n"
      "shot copper.png\nkey F2\npass 3\nshot normal.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels copper = Shot(dir, "copper.png");
  const Pixels normal = Shot(dir, "normal.png");
  EXPECT_EQ(Differences(copper, normal, 0, 352, 639, 479), 0) << "the status area";
  // The grid where no copper is, in both views.
  int grid = 0, bothGrid = 0;
  for (int x = 11; x < 630; ++x) {
    grid += At(normal, x, 340) == 8;
    bothGrid += At(normal, x, 340) == 8 && At(copper, x, 340) == 8;
  }
  EXPECT_GT(grid, 5);
  EXPECT_EQ(bothGrid, grid);
  // Zoomed to 120 % about the centre (320, 180) and panned: the track's
  // middle at 120 % lies on row 180 - 80 * 1.2.
  int copperRow = 0;
  for (int x = 200; x <= 400; ++x) copperRow += IsCopper(At(copper, x, 84));
  EXPECT_GT(copperRow, 150);
}

// Two tracks that cross without a point: the design check's mark of the
// short stands over the copper as over the normal view's lines, and stays
// when the hover comes and goes.
TEST(CopperViewScenario, TheDesignCheckMarksItsFindingsOverTheCopper) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 150 200\nkey Space\npass 2\nmove 450 200\nkey Space\npass 2\n"
      "move 300 80\nkey Space\npass 2\nmove 300 320\nkey Space\npass 2\n"
      "move 560 60\nkey F2\npass 3\nshot plain.png\nkey F3\npass 3\nshot checked.png\n"
      "move 200 202\npass 3\nmove 560 60\npass 3\nshot after-hover.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  constexpr int kFinding = 4;
  const auto marks = [](const Pixels& shot) {
    int count = 0;
    for (int y = 190; y <= 210; ++y) {
      for (int x = 290; x <= 310; ++x) count += At(shot, x, y) == kFinding ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(marks(Shot(dir, "plain.png")), 0);
  const Pixels checked = Shot(dir, "checked.png");
  EXPECT_GT(marks(checked), 10);
  EXPECT_EQ(DrawingAreaDifferences(Shot(dir, "after-hover.png"), checked), 0);
}

}  // namespace
