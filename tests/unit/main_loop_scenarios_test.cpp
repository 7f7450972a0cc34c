// The whole program driven through cuprex-replay: start-up, the main loop's
// keys and buttons, shutdown and its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

// The size each block was asked for is followed by the bytes freed, which are rounded up to a
// multiple of 8: 28 gives 32 and 99 gives 104. With 112 for the board's 106, that makes the 248 of
// the last line.
const char* const kStartupLog =
    "\u2593\u2593\u2593  Rusim cuprex: NONAME, velikost 106\n"
    "[ ]  Rusim obrys skupiny: Nova skupina, velikost 28\n"
    "      V rusenem obrysu neni zadna cara.\n"
    "     Obrys zrusen, uvolneno: 32\n"
    " {.}  Rusim skupinu: Nova skupina, velikost 99\n"
    ", uvolneno: 104\n"
    "Cuprex zrusen, uvolneno: 248\n";

// Just the point count and the free heap before clean-up vary. The start and the end are both
// fixed at 67108864 with 0 left over, so a run that leaks even one block cannot match.
std::string Summary(int points, long long beforeCleanup) {
  return "\nCelkem bylo zruseno " + std::to_string(points) +
         " bodu.\n"
         "Stav haldy: - pred spustenim:     67108864 Bytu.\n"
         "            - pred vyklizenim:    " +
         std::to_string(beforeCleanup) +
         " Bytu.\n"
         "            - po vyklizeni:       67108864 Bytu.\n"
         "            - neuklizeno zustalo: 0 Bytu.\n";
}

TEST(MainLoopScenario, AltXOnStartPrintsTheUntouchedReport) {
  TempDir dir;
  const ReplayRun run = RunReplay("key Alt+X\npass\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // The starting board with its group and outline takes 248 bytes, so 67108616 are free before
  // clean-up.
  EXPECT_EQ(run.out, kStartupLog + Summary(0, 67108864 - 248));
}

// Pixels of the status area's zoom field where the shot differs from the
// field showing `percent`.
int ZoomFieldDifferences(const Pixels& shot, int percent) {
  // The field is drawn again with the background first and the text over it, then compared pixel
  // by pixel. A result of 0 means the shot shows exactly this percentage.
  const Pixels field = Drawn([percent] {
    SetFillStyle(SolidFill, 6);
    Bar(300, 451, 450, 458);
    SetColor(7);
    OutTextXY(300, 451, " Zvetseni: " + std::to_string(percent) + " %");
  });
  return Differences(shot, field, 300, 451, 450, 458);
}

TEST(MainLoopScenario, MinusZoomsOutAndDoesNotQuit) {
  TempDir dir;
  // 45 is Alt+X's scan code, but only the scan code ends the loop.
  const ReplayRun run =
      RunReplay("shot before.ppm\nkey -\npass 3\nshot after.ppm\nkey Alt+X\npass\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kStartupLog + Summary(0, 67108864 - 248));
  EXPECT_EQ(ZoomFieldDifferences(Shot(dir, "before.ppm"), 100), 0);
  // One press takes the zoom from 100 to 90 percent. The shot itself shows that the loop was still
  // running after the key.
  EXPECT_EQ(ZoomFieldDifferences(Shot(dir, "after.ppm"), 90), 0);
}

TEST(MainLoopScenario, DrawOneConnectionSaveAndQuit) {
  TempDir dir;
  // At the starting zoom a board position is the screen position less (320, 180). So (330, 170)
  // becomes (10, -10) and (400, 200) becomes (80, 20), the ends named in the shutdown log below.
  const ReplayRun run = RunReplay(
      "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\nshot a.ppm\n"
      "key Esc\npass\nkey u\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("NOVY.CUP")), kOneConnection);
  EXPECT_NE(run.out.find("Celkem bylo zruseno 2 bodu."), std::string::npos);
  EXPECT_NE(run.out.find("---  Rusim spoj  ( 1.0E+01,-1.0E+01)-( 8.0E+01, 2.0E+01), vel.20, "
                         "uvolneno: 24\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("neuklizeno zustalo: 0 Bytu."), std::string::npos);
  // The connection is drawn; the rubber band of the last pass was white.
  const auto pixels = Shot(dir, "a.ppm");
  // (365, 185) is the midpoint of the two clicks, so a line between them has to cross it.
  EXPECT_NE(At(pixels, 365, 185), 0);
}

TEST(MainLoopScenario, NewestConnectionIsLightRedOnceTheMouseLeaves) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 330 170\nkey Space\npass 2\nmove 430 170\nkey Space\npass 2\n"
      "move 500 300\npass 3\nkey l\npass 2\nkey l\npass 2\nshot a.ppm\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto pixels = Shot(dir, "a.ppm");
  // (380, 170) is the middle of the horizontal line from 330 to 430. The mouse rests at (500,
  // 300), too far away to turn it white as in the next test.
  EXPECT_EQ(At(pixels, 380, 170), 12);
}

TEST(MainLoopScenario, HoveredConnectionIsWhite) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 330 170\nkey Space\npass 2\nmove 430 170\nkey Space\npass 2\n"
      "move 380 175\npass 3\nshot a.ppm\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The mouse stands 5 pixels below the line, not on it, and that is near enough to count as
  // hovering.
  EXPECT_EQ(At(Shot(dir, "a.ppm"), 380, 170), 15);
}

TEST(MainLoopScenario, ScriptEndingWhileWaitingExitsThree) {
  TempDir dir;
  const ReplayRun run = RunReplay("pass 2\n", dir.path());
  // No key ends the loop here. Status 3 sets a script that ran out apart from a normal quit, which
  // is why the other scripts end with a quitting key.
  EXPECT_EQ(run.status, 3);
}

TEST(MainLoopScenario, MenuQuitEndsTheProgram) {
  TempDir dir;
  const ReplayRun run = RunReplay("key Esc\npass\nkey k\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // Opening the menu and quitting from it allocates nothing that lasts, so the report equals the
  // one after Alt+X.
  EXPECT_EQ(run.out, kStartupLog + Summary(0, 67108864 - 248));
}

}  // namespace
