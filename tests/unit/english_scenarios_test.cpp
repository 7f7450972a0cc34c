// The program in English (CUPREX_LANG=en) through the replay driver: the key
// help, the status area, the menu and the exit report; without it, Czech.
#include <gtest/gtest.h>

#include <string>

#include "replay_harness.h"
#include "scenario_screens.h"
#include "screenshot_reader.h"

namespace {

// One key script is played under different values of CUPREX_LANG, and the screens and exit report
// show which language was used. It draws one connection, then photographs the idle screen, the key
// help and the menu before leaving with Alt+X. The help is compared with the pictures kept in
// docs, so a change to its text or layout needs new pictures there.
const std::string kScript =
    "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\nshot idle.png\n"
    "key F1\npass\nshot help.png\nkey Esc\npass\nkey Esc\npass\nshot menu.png\nkey Esc\npass\n"
    "key Alt+X\npass\n";

// env sets the variable for the child process alone, so the runs cannot affect each other or the
// test program.
ReplayRun RunIn(const std::string& language, const TempDir& dir) {
  return RunProgram({"/usr/bin/env", "CUPREX_LANG=" + language, CUPREX_REPLAY_BIN, "-"}, kScript,
                    dir.path(), 120);
}

Pixels Picture(const std::string& path) {
  Pixels pixels;
  std::string error;
  EXPECT_TRUE(ReadScreenshotIndices(path, pixels, &error)) << error;
  // A failed read does not end the test, so the size is forced to a full screen that the
  // comparison can index.
  pixels.resize(640 * 480);
  return pixels;
}

TEST(EnglishScenario, EveryScreenAndTheReportInEnglish) {
  TempDir dir;
  const ReplayRun run = RunIn("en", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const Pixels help = Shot(dir, "help.png");
  const Pixels expected = Picture(std::string(CUPREX_SOURCE_DIR) + "/docs/key-help-en.png");
  EXPECT_EQ(Differences(help, expected, 10, 10, 630, 350), 0);
  EXPECT_EQ(
      MessageLineDifferences(Shot(dir, "idle.png"), " cuprex - PCB editor, Esc opens the menu"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "menu.png"),
                                   " (N) load, (U) save, save (A)s, (G)roup manager, (K) quit"),
            0);
  EXPECT_NE(run.out.find("Destroying board: NONAME, size 106"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("            - left unfreed:        0 bytes."), std::string::npos);
  // Rusim opens the Czech teardown lines, so none of them may remain.
  EXPECT_EQ(run.out.find("Rusim"), std::string::npos);
}

// An unknown language, and none, give the specified Czech program.
TEST(EnglishScenario, AnyOtherLanguageIsCzech) {
  for (const std::string language : {"", "de", "cs"}) {
    TempDir dir;
    const ReplayRun run = RunIn(language, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Cuprex zrusen, uvolneno: 368"), std::string::npos) << language;
    const Pixels expected = Picture(std::string(CUPREX_SOURCE_DIR) + "/docs/key-help.png");
    EXPECT_EQ(Differences(Shot(dir, "help.png"), expected, 10, 10, 630, 350), 0) << language;
  }
}

}  // namespace
