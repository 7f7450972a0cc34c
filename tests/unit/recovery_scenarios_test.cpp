// Recovery copies through the replay driver: what is kept at every end of
// the program, the autosave's timing on the driver's clock, copies of boards
// of the same name, and a recovery directory that cannot be made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "replay_harness.h"
#include "test_files.h"

namespace {

constexpr const char* kDraw = "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n";
constexpr const char* kQuit = "key Alt+X\npass\n";
// A connection away from the points that kDraw makes (and kOneConnection holds).
constexpr const char* kDrawElsewhere =
    "move 200 100\nkey Space\npass 2\nmove 250 150\nkey Space\npass 2\n";
constexpr const char* kSave = "key Esc\npass\nkey u\npass\n";
// A board's name with an escape sequence, a line end and a backslash, and
// how a terminal is given it.
constexpr const char* kControlName = "A\x1b[2J\nB\\.CUP";
constexpr const char* kControlNamePrinted = "A\\x1b[2J\\x0aB\\\\.CUP";

// The names of the files in a directory (none when it is missing), sorted.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With an error_code the constructor gives the end iterator instead of throwing, so a directory
  // the program never made reads as empty.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets two listings be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveAllIn(const std::string& dir) {
  // FilesIn has finished reading the directory before the first removal, so nothing is deleted
  // under a running iterator. The .path files go as well as the copies, and the directory itself
  // stays.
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
  std::string RecoveryDirMade() const {
    std::filesystem::create_directories(RecoveryDir());
    return RecoveryDir();
  }
  std::vector<std::string> Copies() const {
    std::vector<std::string> copies;
    for (const std::string& name : FilesIn(RecoveryDir())) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".CUP") copies.push_back(name);
    }
    return copies;
  }
  // A board drawn and autosaved, then the editor gone without an end of its
  // own (its script ends while it waits, as if it were killed): the copies.
  std::vector<std::string> AutosavedAndKilled() {
    EXPECT_EQ(Run(std::string(kDraw) + "wait 10\npass\nmove 1 1\n", "10").status, 3);
    return Copies();
  }
  // The program's .path file beside a copy.
  static std::string PathFileName(const std::string& copy) {
    return copy.substr(0, copy.size() - 4) + ".path";
  }
  // The file's time `seconds` before now.
  static void SetAge(const std::string& path, int seconds) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
  // The work directory's file made ten seconds newer or older than the copy.
  void MakeFileOlderOrNewer(const std::string& file, const std::string& copy, bool newer) const {
    const auto copyTime = std::filesystem::last_write_time(RecoveryDir() + "/" + copy);
    std::filesystem::last_write_time(work_.File(file),
                                     copyTime + std::chrono::seconds(newer ? 10 : -10));
  }
  // Runs the script while atPause runs at the moment the driver reaches
  // "shot pause.ppm": the picture goes into a FIFO, so the driver waits there
  // until atPause has run (given the driver's process id) and the picture is
  // read.
  ReplayRun RunWithPause(const std::string& script, const std::function<void(pid_t)>& atPause) {
    const std::string pause = work_.File("pause.ppm");
    const std::string pidFile = work_.File("driver.pid");
    EXPECT_EQ(mkfifo(pause.c_str(), 0600), 0);
    std::thread reader([&] {
      const int fd = open(pause.c_str(), O_RDONLY);
      if (fd < 0) return;
      atPause(static_cast<pid_t>(std::stol("0" + ReadFileBytes(pidFile))));
      char buffer[65536];
      while (read(fd, buffer, sizeof buffer) > 0) {
      }
      close(fd);
    });
    const ReplayRun run = RunProgram(
        {"/bin/sh", "-c", "echo $$ >driver.pid && exec \"$@\"", "sh", "/usr/bin/env",
         "XDG_STATE_HOME=" + state_.path(), "CUPREX_AUTOSAVE_SECONDS=10", CUPREX_REPLAY_BIN, "-"},
        script, work_.path(), 120);
    // A run that never reached the shot leaves the reader waiting for a writer.
    const int release = open(pause.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0) close(release);
    reader.join();
    std::filesystem::remove(pause);
    std::filesystem::remove(pidFile);
    return run;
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
    EXPECT_EQ(run.err, "cuprex: neulozene zmeny NOVY.CUP zachovany v " + RecoveryDir() + "/" +
                           copies[0] + "\n");
    EXPECT_EQ(OnlyCopy(), kOneConnection) << "the copy is what a save would write";
    EXPECT_EQ(
        ReadFileBytes(RecoveryDir() + "/" + copies[0].substr(0, copies[0].size() - 4) + ".path"),
        work_.File("NOVY.CUP") + "\n");
    RemoveAllIn(RecoveryDir());
  }
}

TEST_F(RecoveryScenario, UndoingBackToTheFileLeavesNothingToKeep) {
  // One Ctrl+Z takes back the whole connection, so although the board was edited, quitting finds
  // no unsaved change.
  const ReplayRun run = Run(std::string(kDraw) + "key Ctrl+Z\npass\n" + kQuit);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(Copies().empty());
}

// The script ends with the program still running (status 3): no end of the
// program wrote anything, so a copy is the autosave's.
TEST_F(RecoveryScenario, AutosaveWritesTheCopyWhenTheIntervalHasPassed) {
  // In the third case the first change comes at 0 s and another at 6 s; after 4 s more the clock
  // stands at 10 s and the copy is due. Timing from the latest change would give only 4 s and no
  // copy. In the last case just one end of the connection is placed, so even 100 s bring none.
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
      // Only the eight characters of the opening tag are compared, since the cases do not all
      // leave the same board.
      EXPECT_EQ(OnlyCopy().substr(0, 8), "<CUPREX>");
    }
    RemoveAllIn(RecoveryDir());
  }
}

// Copies that the autosave wrote are no failure: the end says where the
// board is kept, in one line, and nothing else.
TEST_F(RecoveryScenario, AutosavesThatWorkedLeaveOnlyTheLineAtTheEnd) {
  const ReplayRun run = Run(std::string(kDraw) + "wait 10\npass\npass\n" + kDrawElsewhere +
                                "wait 10\npass\npass\n" + kQuit,
                            "10");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(run.err, "cuprex: neulozene zmeny NOVY.CUP zachovany v " + RecoveryDir() + "/" +
                         copies[0] + "\n");
}

TEST_F(RecoveryScenario, TheConnectionEndsAndTheCopyFollowsAtOnce) {
  // The 100 s pass with the connection half drawn, far beyond the interval of 10. No wait follows
  // the second Space, so the copy must come from the passes right after it, and it must hold the
  // finished connection.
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
  // Run always works in work_, so the second board needs a direct call. Both runs share state_,
  // and both boards are called NOVY.CUP, so only distinct copy names keep the second from
  // replacing the first.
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
  // The order of the copies' names need not match that of the directories' paths, so both lists
  // are sorted before they are compared.
  std::sort(originals.begin(), originals.end());
  std::vector<std::string> expected = {work_.File("NOVY.CUP") + "\n",
                                       other.File("NOVY.CUP") + "\n"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(originals, expected);
}

TEST_F(RecoveryScenario, ADirectoryThatCannotBeMadeIsSaidOnceAndTheEditorGoesOn) {
  // A regular file named cuprex makes it impossible to create cuprex/recovery below it.
  WriteFileBytes(state_.File("cuprex"), "a file where the directory would go");
  // The unsaved board meets the interval twice and then the quit, yet standard error may hold one
  // line in all. The report on standard output must still be complete.
  const ReplayRun run = Run(std::string(kDraw) + "wait 10\npass\nshot failed.png\nkey x\npass\n" +
                                "wait 10\nmove 300 100\npass 2\n" + kQuit,
                            "10");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("cuprex: Nelze ulozit zalohu do " + state_.File("cuprex/recovery")), 0u)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.out.find("neuklizeno zustalo: 0 Bytu."), std::string::npos);
}

// Editor A autosaves and is killed (its script ends); then the file is saved
// by another editor and loaded again. A's copy may hold what that save
// lacks: whatever the file's time, neither the load nor the save removes it.
TEST_F(RecoveryScenario, NoOtherEditorRemovesACopyWhateverItsFilesTime) {
  for (const bool fileIsNewer : {true, false}) {
    SCOPED_TRACE(fileIsNewer ? "the file was saved since" : "the copy is newer");
    const std::vector<std::string> copies = AutosavedAndKilled();
    ASSERT_EQ(copies.size(), 1u);
    const std::string held = OnlyCopy();
    ASSERT_EQ(Run(std::string(kDrawElsewhere) + std::string(kSave) + kQuit).status, 0);
    MakeFileOlderOrNewer("NOVY.CUP", copies[0], fileIsNewer);
    ASSERT_EQ(Run("key Esc\npass\nkey n\nkey Enter\npass\n" + std::string(kQuit)).status, 0);
    EXPECT_EQ(Copies(), copies);
    EXPECT_EQ(OnlyCopy(), held);
    RemoveAllIn(RecoveryDir());
  }
}

// Every modified board has a copy, not only the current one: a board changed
// and then left for another loaded through the chooser is autosaved too.
TEST_F(RecoveryScenario, AutosaveKeepsEveryModifiedBoardNotOnlyTheCurrentOne) {
  constexpr const char* kLoadY = "key Esc\npass\nkey n\nkey Enter\npass\n";
  const struct {
    const char* what;
    std::string script;
    std::vector<std::string> originals;
  } cases[] = {
      {"the board left unchanged since", std::string(kDraw) + kLoadY, {"NOVY.CUP"}},
      {"both changed", std::string(kDraw) + kLoadY + kDrawElsewhere, {"NOVY.CUP", "Y.CUP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(work_.File("Y.CUP"), kOneConnection);
    // The script ends with the program waiting: as if it were killed.
    const ReplayRun run = Run(c.script + "wait 10\npass\nmove 1 1\n", "10");
    EXPECT_EQ(run.status, 3) << run.err;
    std::vector<std::string> originals;
    for (const std::string& copy : Copies()) {
      const std::string path = ReadFileBytes(RecoveryDir() + "/" + PathFileName(copy));
      originals.push_back(path.substr(work_.path().size() + 1));
      if (path == work_.File("NOVY.CUP") + "\n") {
        EXPECT_EQ(ReadFileBytes(RecoveryDir() + "/" + copy), kOneConnection);
      }
    }
    std::sort(originals.begin(), originals.end());
    std::vector<std::string> expected;
    for (const std::string& name : c.originals) expected.push_back(name + "\n");
    EXPECT_EQ(originals, expected);
    RemoveAllIn(RecoveryDir());
  }
}

// Board 1 of X.CUP is changed and autosaved; X.CUP is loaded again as board
// 2, changed and saved, then loaded a third time. Board 1 is still unsaved:
// its copy belongs to it, not to the file's name, and stays.
TEST_F(RecoveryScenario, ACopyStaysWithItsBoardWhenItsFileIsLoadedAndSavedAgain) {
  constexpr const char* kLoadX = "key Esc\npass\nkey n\nkey Enter\npass\n";
  // What board 1 holds: X.CUP with that connection, as a save writes it.
  const TempDir reference;
  WriteFileBytes(reference.File("X.CUP"), kOneConnection);
  ASSERT_EQ(
      RunReplay(std::string(kLoadX) + kDrawElsewhere + kSave + kQuit, reference.path()).status, 0);
  const std::string board1 = ReadFileBytes(reference.File("X.CUP"));

  WriteFileBytes(work_.File("X.CUP"), kOneConnection);
  SetAge(work_.File("X.CUP"), 200);
  // At the pause board 1's copy is written (or soon is); it is made older than X.CUP's
  // save that follows, though younger than X.CUP now.
  const ReplayRun run = RunWithPause(
      std::string(kLoadX) + kDrawElsewhere + "wait 10\npass\npass\nshot pause.ppm\npass\n" +
          kLoadX + "move 300 250\nkey Space\npass 2\nmove 350 280\nkey Space\npass 2\n" + kSave +
          kLoadX + "move 1 1\n",
      [&](pid_t) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Copies().empty() && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const std::string& copy : Copies()) SetAge(RecoveryDir() + "/" + copy, 100);
      });
  EXPECT_EQ(run.status, 3) << run.err;
  ASSERT_EQ(Copies().size(), 1u) << "board 1's copy is gone";
  EXPECT_EQ(OnlyCopy(), board1);
}

// SIGTERM, SIGHUP and SIGINT end the driver as they end the window: every
// unsaved board kept, the line that says where, the report, status 0. The
// signal comes while the driver writes a shot into a FIFO, in the main loop
// and with the menu open; nothing of the script after it is done.
TEST_F(RecoveryScenario, ASignalEndsTheDriverAsItEndsTheWindow) {
  const ReplayRun quit = Run(std::string(kDraw) + kQuit);
  ASSERT_EQ(quit.status, 0);
  RemoveAllIn(RecoveryDir());
  const struct {
    const char* what;
    int signal;
    std::string open;
  } cases[] = {
      {"SIGTERM", SIGTERM, ""},
      {"SIGHUP", SIGHUP, ""},
      {"SIGINT", SIGINT, ""},
      {"SIGTERM with the menu open", SIGTERM, "key Esc\npass\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReplayRun run =
        RunWithPause(std::string(kDraw) + c.open + "shot pause.ppm\npass\nkey Esc\npass\n" +
                         kDrawElsewhere + kSave + kQuit,
                     [&](pid_t driver) { kill(driver, c.signal); });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, quit.out);
    const std::vector<std::string> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(run.err, "cuprex: neulozene zmeny NOVY.CUP zachovany v " + RecoveryDir() + "/" +
                           copies[0] + "\n");
    EXPECT_EQ(OnlyCopy(), kOneConnection);
    EXPECT_FALSE(FileExists(work_.File("NOVY.CUP"))) << "the script went on after the signal";
    RemoveAllIn(RecoveryDir());
  }
}

// A name with control characters is printed escaped: it cannot act on the
// terminal that shows the line.
TEST_F(RecoveryScenario, TheLineAtTheEndPrintsControlCharactersEscaped) {
  WriteFileBytes(work_.File(kControlName), kOneConnection);
  const ReplayRun run = RunProgram(
      {"/usr/bin/env", "XDG_STATE_HOME=" + state_.path(), CUPREX_REPLAY_BIN, "-", kControlName},
      std::string(kDrawElsewhere) + kQuit, work_.path(), 120);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(run.err, "cuprex: neulozene zmeny " + std::string(kControlNamePrinted) +
                         " zachovany v " + RecoveryDir() + "/" + copies[0] + "\n");
}

#ifdef CUPREX_BIN
// cuprex --recover [N] without a window.
ReplayRun Recover(const std::string& state, const std::string& work,
                  const std::vector<std::string>& words) {
  std::vector<std::string> args = {
      "/usr/bin/env", "-u",       "DISPLAY", "-u", "WAYLAND_DISPLAY", "XDG_STATE_HOME=" + state,
      CUPREX_BIN,     "--recover"};
  args.insert(args.end(), words.begin(), words.end());
  return RunProgram(args, "", work, 120);
}

// cuprex --recover lists on standard output without a window; a number
// beyond the listing or a damaged copy ends with one line and status 1.
TEST_F(RecoveryScenario, TheProgramListsTheCopiesAndRefusesOnesItCannotOpen) {
  const auto recover = [&](const std::vector<std::string>& words) {
    return Recover(state_.path(), work_.path(), words);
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

// A copy older than its file (the file was saved by another editor since) is
// listed and marked, never removed: it may hold what that save lacked.
TEST_F(RecoveryScenario, TheListingMarksACopyOlderThanItsFileAndKeepsIt) {
  for (const bool fileIsNewer : {true, false}) {
    SCOPED_TRACE(fileIsNewer ? "the file was saved since" : "the copy is newer");
    const std::vector<std::string> copies = AutosavedAndKilled();
    ASSERT_EQ(copies.size(), 1u);
    WriteFileBytes(work_.File("NOVY.CUP"), "<CUPREX>\r\n</CUPREX>\r\n");
    MakeFileOlderOrNewer("NOVY.CUP", copies[0], fileIsNewer);
    for (int listing = 0; listing < 2; ++listing) {
      const ReplayRun listed = Recover(state_.path(), work_.path(), {});
      EXPECT_EQ(listed.status, 0) << listed.err;
      const std::string counts = "  2 bodu, 1 spoju";
      EXPECT_NE(listed.out.find("  " + work_.File("NOVY.CUP") + counts +
                                (fileIsNewer ? "  (starsi nez soubor)\n" : "\n")),
                std::string::npos)
          << listed.out;
      EXPECT_EQ(Copies(), copies) << "listing " << listing + 1 << " removed the copy";
    }
    RemoveAllIn(RecoveryDir());
  }
}

// The path file is read whole: a path of any length, and a name with a line
// end in it, are listed as they are (escaped for the terminal).
TEST_F(RecoveryScenario, TheListingShowsTheWholePathEscaped) {
  std::string deep;
  for (int i = 0; i < 18; ++i) deep += "/" + std::string(245, 'd');
  const struct {
    const char* what;
    std::string original;
    std::string printed;
  } cases[] = {
      {"4,448 bytes", deep + "/NOVY.CUP", deep + "/NOVY.CUP"},
      {"control characters", work_.File(kControlName), work_.File(kControlNamePrinted)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(RecoveryDirMade() + "/00000000000000aa-1.CUP", kOneConnection);
    WriteFileBytes(RecoveryDir() + "/00000000000000aa-1.path", c.original + "\n");
    const ReplayRun listed = Recover(state_.path(), work_.path(), {});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.substr(listed.out.find("  ", 3)),
              "  " + c.printed + "  2 bodu, 1 spoju\n");
    RemoveAllIn(RecoveryDir());
  }
}

// A path that the board could not be saved to again is refused before any
// window opens, and the copy stays for another try.
TEST_F(RecoveryScenario, APathThatCannotBeUsedIsRefusedAndTheCopyKept) {
  const std::string tooLong(300, 'd');
  const struct {
    const char* what;
    std::string original;
    std::string problem;
  } cases[] = {
      {"relative", "NOVY.CUP", "cestu k puvodnimu souboru nelze pouzit: NOVY.CUP"},
      {"a name longer than a file's", "/tmp/" + tooLong + ".CUP",
       "cestu k puvodnimu souboru nelze pouzit: /tmp/" + tooLong + ".CUP"},
      {"a directory's name too long", "/tmp/" + tooLong + "/NOVY.CUP",
       "do adresare /tmp/" + tooLong + " nelze vstoupit: prilis dlouhe jmeno"},
      {"ends in a slash", work_.path() + "/",
       "cestu k puvodnimu souboru nelze pouzit: " + work_.path() + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(RecoveryDirMade() + "/00000000000000aa-1.CUP", kOneConnection);
    WriteFileBytes(RecoveryDir() + "/00000000000000aa-1.path", c.original + "\n");
    const ReplayRun opened = Recover(state_.path(), work_.path(), {"1"});
    EXPECT_EQ(opened.status, 1);
    EXPECT_EQ(opened.err, "cuprex: kopii 1 nelze otevrit: " + c.problem + "\n");
    EXPECT_EQ(ReadFileBytes(RecoveryDir() + "/00000000000000aa-1.CUP"), kOneConnection);
    EXPECT_EQ(ReadFileBytes(RecoveryDir() + "/00000000000000aa-1.path"), c.original + "\n");
    RemoveAllIn(RecoveryDir());
  }
}
#else
TEST_F(RecoveryScenario, TheProgramListsTheCopiesAndRefusesOnesItCannotOpen) {
  GTEST_SKIP() << "built without the window program (CUPREX_SDL=OFF)";
}
#endif

}  // namespace
