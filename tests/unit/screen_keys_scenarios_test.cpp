// F1 and Print Screen on the main screen, driven through cuprex-replay.
#include <gtest/gtest.h>

#include <string>

#include "replay_harness.h"
#include "scenario_screens.h"
#include "screenshot_reader.h"

namespace {

constexpr const char* kBoard =
    "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\nmove 500 300\npass 2\n";

// F1 shows the help until any key; that key does nothing else, not even
// Alt+X, and the board comes back as it was.
TEST(ScreenKeyScenario, KeyHelpUntilAnyKeyThenTheSameScreen) {
  TempDir dir;
  const ReplayRun run = RunReplay(std::string(kBoard) +
                                      "shot before.png\nkey F1\npass\nshot help.png\n"
                                      "key l\npass 2\nshot after-l.png\n"
                                      "key F1\npass\nkey Alt+X\npass 2\nshot after-alt-x.png\n"
                                      "key Alt+X\npass\n",
                                  dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels before = Shot(dir, "before.png");
  const Pixels help = Shot(dir, "help.png");
  EXPECT_EQ(ScreenDifferences(Shot(dir, "after-l.png"), before), 0);
  EXPECT_EQ(ScreenDifferences(Shot(dir, "after-alt-x.png"), before), 0);
  // The help covers the drawing area and leaves the status area alone. The
  // picture it must show is the one the manual's docs/key-help.png shows: a
  // key or a line of the help that changes changes it.
  Pixels expected;
  std::string error;
  ASSERT_TRUE(ReadScreenshotIndices(std::string(CUPREX_SOURCE_DIR) + "/docs/key-help.png", expected,
                                    &error))
      << error;
  EXPECT_EQ(Differences(help, expected, 10, 10, 630, 350), 0);
  EXPECT_EQ(Differences(help, before, 0, 352, 639, 479), 0);
  EXPECT_GT(Differences(help, before, 10, 10, 630, 350), 1000);
}

// Print Screen writes the screen as it was when the key came, under the
// first free number, and then says so on the message line.
TEST(ScreenKeyScenario, PrintScreenWritesTheShotUnderTheNextFreeNumber) {
  TempDir dir;
  WriteFileBytes(dir.File("cuprex-001.png"), "someone else's");
  const ReplayRun run = RunReplay(std::string(kBoard) +
                                      "shot before.png\nkey PrintScreen\npass\nshot told.png\n"
                                      "key PrintScreen\npass\nkey Alt+X\npass\n",
                                  dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("cuprex-001.png")), "someone else's");
  const Pixels before = Shot(dir, "before.png");
  const Pixels told = Shot(dir, "told.png");
  EXPECT_EQ(ScreenDifferences(Shot(dir, "cuprex-002.png"), before), 0);
  EXPECT_EQ(MessageLineDifferences(told, " Snimek obrazovky ulozen: cuprex-002.png"), 0);
  EXPECT_EQ(Differences(told, before, 0, 0, 639, 355), 0);
  // The second shot shows the first one's message.
  EXPECT_EQ(ScreenDifferences(Shot(dir, "cuprex-003.png"), told), 0);
}

}  // namespace
