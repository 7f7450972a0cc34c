// The wheel and the middle button driven through cuprex-replay: each gives
// exactly the screen that the zoom and arrow keys give for the same view.
#include <gtest/gtest.h>

#include <string>

#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

// The example connection from (330, 170) to (400, 200), and the mouse moved
// off it so that nothing is hovered.
constexpr const char* kBoard = "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n";

// The mouse-position field of the status bar.
int MouseFieldDifferences(const Pixels& a, const Pixels& b) {
  return Differences(a, b, 300, 461, 630, 468);
}

int ZoomFieldDifferences(const Pixels& a, const Pixels& b) {
  return Differences(a, b, 300, 451, 630, 458);
}

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Runs the script after kBoard, then shot.png and Alt+X; the shot.
Pixels ScreenAfter(const std::string& script) {
  TempDir dir;
  const ReplayRun run = RunReplay(kBoard + script + "shot shot.png\nkey Alt+X\npass\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return Shot(dir, "shot.png");
}

TEST(ViewGestureScenario, WheelKeepsTheWorldPointUnderThePointer) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      std::string(kBoard) + "move 500 300\npass 2\nshot before.png\n" + Repeat("wheel up\n", 3) +
          "pass 3\n" + Repeat("wheel up\npass\n", 2) + "shot after.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels before = Shot(dir, "before.png");
  const Pixels after = Shot(dir, "after.png");
  EXPECT_EQ(MouseFieldDifferences(before, after), 0) << "the status bar's world position moved";
  EXPECT_NE(ZoomFieldDifferences(before, after), 0) << "the zoom did not change";

  // The same view by keys: five zoom steps to 150 %, then the origin from
  // (0, 0) to (60, 40) one world unit (the pan step at 150 %) at a time; the
  // mouse moves off and back so that its field is drawn again.
  const Pixels byKeys = ScreenAfter(
      "move 500 300\npass 2\n" + Repeat("key +\npass\n", 5) + Repeat("key Right\npass\n", 60) +
      Repeat("key Down\npass\n", 40) + "move 501 300\npass\nmove 500 300\npass\n");
  EXPECT_EQ(ScreenDifferences(after, byKeys), 0);

  // Down again: back to 100 % with the same point under the pointer.
  const Pixels back = ScreenAfter("move 500 300\npass 2\n" + Repeat("wheel up\npass\n", 5) +
                                  Repeat("wheel down\npass\n", 5));
  EXPECT_EQ(ScreenDifferences(back, before), 0);
}

// press middle at (200, 200), move to (300, 250), release: the origin moves
// by (-100, -50), which is 50 Left and 25 Up steps of 2 at 100 %.
TEST(ViewGestureScenario, MiddleDragPansByTheDraggedDistance) {
  const std::string atCentre = "move 321 180\npass\nmove 320 180\npass\n";
  const Pixels byKeys =
      ScreenAfter(Repeat("key Left\npass\n", 50) + Repeat("key Up\npass\n", 25) + atCentre);
  const char* const drags[] = {
      // The move and the release reach the program in one pass.
      "move 200 200\npress middle\npass\nmove 300 250\nrelease middle\npass\n",
      // A drag in steps, the button held still at the end.
      "move 200 200\npress middle\npass\nmove 250 220\npass\nmove 100 400\npass\n"
      "move 300 250\npass 3\nrelease middle\npass\n",
  };
  for (const char* drag : drags) {
    EXPECT_EQ(ScreenDifferences(ScreenAfter(drag + atCentre), byKeys), 0) << drag;
  }
  // After the release the pointer moves alone again.
  EXPECT_EQ(ScreenDifferences(ScreenAfter(std::string(drags[0]) + "move 10 10\npass\n" + atCentre),
                              byKeys),
            0);
}

// Neither gesture touches the edit in progress: a connection started before
// a wheel notch and a drag ends where the second Space is pressed.
TEST(ViewGestureScenario, GesturesLeaveAConnectionInProgressAlone) {
  TempDir dir;
  const ReplayRun run = RunReplay(
      "move 330 170\nkey Space\npass 2\nmove 200 200\nwheel down\npass\nwheel up\npass\n"
      "press middle\npass\nmove 300 250\nrelease middle\npass\nmove 500 300\npass\n"
      "key Space\npass 2\nkey Esc\npass\nkey u\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The first end at world (10, -10); the second under (500, 300) with the
  // origin at (-100, -50): (80, 70).
  const std::string saved = ReadFileBytes(dir.File("NOVY.CUP"));
  EXPECT_NE(saved.find("1:80.00000,70.00000;"), std::string::npos) << saved;
  EXPECT_NE(saved.find("2:10.00000,-10.00000;"), std::string::npos) << saved;
}

}  // namespace
