// Recovery copies through the replay driver: what is kept at every end of
// the program, the autosave's timing on the driver's clock, copies of boards
// of the same name, and a recovery directory that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "replay_harness.h"
#include "test_files.h"

namespace {

constexpr const char* kDraw = "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n";
constexpr const char* kQuit = "key Alt+X\npass\n";
constexpr const char* kSave = "key Esc\npass\nkey u\npass\n";

// The names of the files in a directory (none when it is missing), sorted.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveAllIn(const std::string& dir) {
  for (const std::string& name : FilesIn(dir)) std::filesystem::remove(dir + "/" + name);
}

class RecoveryScenario : public ::testing::Test {
 protected:
  // The driver with its own state directory and autosave interval.
  ReplayRun Run(const std::string& script, const std::string& seconds = "60",
                const std::string& state = "") {
    const std::string home = state.empty() ? state_.path() : state;
    return RunProgram({"/usr/bin/env", "XDG_STATE_HOME=" + home,
                       "CUPREX_AUTOSAVE_SECONDS=" + seconds, CUPREX_REPLAY_BIN, "-"},
                      script, work_.path(), 120);
  }
  std::string RecoveryDir() const { return state_.File("cuprex/recovery"); }
  std::vector<std::string> Copies() const {
    std::vector<std::string> copies;
    for (const std::string& name : FilesIn(RecoveryDir())) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".CUP") copies.push_back(name);
    }
    return copies;
  }
  std::string OnlyCopy() const {
    const std::vector<std::string> copies = Copies();
    EXPECT_EQ(copies.size(), 1u);
    return copies.empty() ? "" : ReadFileBytes(RecoveryDir() + "/" + copies[0]);
  }

  TempDir work_;
  TempDir state_;
};

TEST_F(RecoveryScenario, QuittingKeepsTheUnsavedBoardAndSaysWhereOnStandardError) {
  const ReplayRun saved = Run(std::string(kDraw) + kSave + kQuit);
  ASSERT_EQ(saved.status, 0);
  EXPECT_EQ(saved.err, "");
  EXPECT_TRUE(Copies().empty()) << "a saved board needs no copy";
  for (const std::string& quit :
       {std::string(kQuit), std::string("key Esc\npass\nkey k\npass\n")}) {
    const ReplayRun run = Run(std::string(kDraw) + quit);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, saved.out) << "standard output is the report alone";
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(run.err, "cuprex: unsaved changes of NOVY.CUP kept in " + RecoveryDir() + "/" +
                           copies[0] + "\n");
    EXPECT_EQ(OnlyCopy(), kOneConnection) << "the copy is what a save would write";
    EXPECT_EQ(
        ReadFileBytes(RecoveryDir() + "/" + copies[0].substr(0, copies[0].size() - 4) + ".path"),
        work_.File("NOVY.CUP") + "\n");
    RemoveAllIn(RecoveryDir());
  }
}

TEST_F(RecoveryScenario, UndoingBackToTheFileLeavesNothingToKeep) {
  const ReplayRun run = Run(std::string(kDraw) + "key Ctrl+Z\npass\n" + kQuit);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(Copies().empty());
}

// The script ends with the program still running (status 3): no end of the
// program wrote anything, so a copy is the autosave's.
TEST_F(RecoveryScenario, AutosaveWritesTheCopyWhenTheIntervalHasPassed) {
  struct Case {
    const char* what;
    std::string script;
    std::string seconds;
    bool copy;
  } cases[] = {
      {"one second short", std::string(kDraw) + "wait 9\npass\n", "10", false},
      {"the interval passed", std::string(kDraw) + "wait 10\npass\n", "10", true},
      {"timed from the first change the copy lacks",
       std::string(kDraw) + "wait 6\npass\nmove 300 100\nkey r\npass\nwait 4\npass\n", "10", true},
      {"0 turns it off", std::string(kDraw) + "wait 100000\npass\n", "0", false},
      {"never in the middle of an edit", "move 330 170\nkey Space\npass 2\nwait 100\npass 3\n",
       "10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayRun run = Run(c.script + "move 1 1\n", c.seconds);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(!Copies().empty(), c.copy);
    if (c.copy) {
      EXPECT_EQ(OnlyCopy().substr(0, 8), "<CUPREX>");
    }
    RemoveAllIn(RecoveryDir());
  }
}

TEST_F(RecoveryScenario, TheConnectionEndsAndTheCopyFollowsAtOnce) {
  const ReplayRun run =
      Run("move 330 170\nkey Space\npass 2\nwait 100\npass 3\nmove 400 200\nkey Space\npass 2\n"
          "move 1 1\n",
          "10");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(OnlyCopy(), kOneConnection);
}

TEST_F(RecoveryScenario, BoardsOfOneNameInTwoDirectoriesKeepTwoCopies) {
  const TempDir other;
  const ReplayRun first = Run(std::string(kDraw) + kQuit);
  const ReplayRun second =
      RunProgram({"/usr/bin/env", "XDG_STATE_HOME=" + state_.path(), CUPREX_REPLAY_BIN, "-"},
                 std::string(kDraw) + kQuit, other.path(), 120);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> originals;
  for (const std::string& copy : copies) {
    originals.push_back(
        ReadFileBytes(RecoveryDir() + "/" + copy.substr(0, copy.size() - 4) + ".path"));
  }
  std::sort(originals.begin(), originals.end());
  std::vector<std::string> expected = {work_.File("NOVY.CUP") + "\n",
                                       other.File("NOVY.CUP") + "\n"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(originals, expected);
}

TEST_F(RecoveryScenario, ADirectoryThatCannotBeMadeIsSaidOnceAndTheEditorGoesOn) {
  WriteFileBytes(state_.File("cuprex"), "a file where the directory would go");
  const ReplayRun run = Run(std::string(kDraw) + "wait 10\npass\nshot failed.png\nkey x\npass\n" +
                                "wait 10\nmove 300 100\npass 2\n" + kQuit,
                            "10");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("cuprex: Nelze ulozit zalohu do " + state_.File("cuprex/recovery")), 0u)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.out.find("neuklizeno zustalo: 0 Bytu."), std::string::npos);
}

// A copy that its file was saved over since is old: loading the file removes
// it. A copy newer than the file holds newer work and stays.
TEST_F(RecoveryScenario, LoadingAFileRemovesItsCopiesOnlyWhenTheyAreOlder) {
  for (const bool fileIsNewer : {true, false}) {
    SCOPED_TRACE(fileIsNewer ? "the file was saved since" : "the copy is newer");
    ASSERT_EQ(Run(std::string(kDraw) + kQuit).status, 0);
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    WriteFileBytes(work_.File("NOVY.CUP"), kOneConnection);
    const auto copyTime = std::filesystem::last_write_time(RecoveryDir() + "/" + copies[0]);
    std::filesystem::last_write_time(work_.File("NOVY.CUP"),
                                     copyTime + std::chrono::seconds(fileIsNewer ? 10 : -10));
    ASSERT_EQ(Run("key Esc\npass\nkey n\nkey Enter\npass\n" + std::string(kQuit)).status, 0);
    EXPECT_EQ(Copies().size(), fileIsNewer ? 0u : 1u);
    RemoveAllIn(RecoveryDir());
  }
}

#ifdef CUPREX_BIN
// cuprex --recover lists on standard output without a window; a number
// beyond the listing or a damaged copy ends with one line and status 1.
TEST_F(RecoveryScenario, TheProgramListsTheCopiesAndRefusesOnesItCannotOpen) {
  const auto recover = [&](std::vector<std::string> words) {
    std::vector<std::string> args = {"/usr/bin/env",    "-u",
                                     "DISPLAY",         "-u",
                                     "WAYLAND_DISPLAY", "XDG_STATE_HOME=" + state_.path(),
                                     CUPREX_BIN,        "--recover"};
    args.insert(args.end(), words.begin(), words.end());
    return RunProgram(args, "", work_.path(), 120);
  };
  const ReplayRun none = recover({});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "cuprex: zadne kopie neulozenych zmen v " + RecoveryDir() + "\n");

  ASSERT_EQ(Run(std::string(kDraw) + kQuit).status, 0);
  const ReplayRun listed = recover({});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  const std::string original = std::filesystem::canonical(work_.path()).string() + "/NOVY.CUP";
  EXPECT_EQ(listed.out.substr(0, 3), "1  ") << listed.out;
  EXPECT_NE(listed.out.find("  " + original + "  2 bodu, 1 spoju\n"), std::string::npos)
      << listed.out;
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1);

  const ReplayRun beyond = recover({"2"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "cuprex: kopie 2 neexistuje, kopii je 1 (cuprex --recover)\n");
  EXPECT_EQ(beyond.out, "");

  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  WriteFileBytes(RecoveryDir() + "/" + copies[0], "nic\r\n");
  const ReplayRun damaged = recover({"1"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.err.rfind("cuprex: kopii 1 nelze otevrit: ", 0), 0u) << damaged.err;
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1);
  EXPECT_EQ(Copies(), copies) << "a damaged copy is never removed";
}
#else
TEST_F(RecoveryScenario, TheProgramListsTheCopiesAndRefusesOnesItCannotOpen) {
  GTEST_SKIP() << "built without the window program (CUPREX_SDL=OFF)";
}
#endif

}  // namespace
