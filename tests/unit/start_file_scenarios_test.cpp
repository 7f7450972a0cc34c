// A board file named on the command line, through cuprex-replay SCRIPT FILE:
// the editor works in the file's directory and loads it as the chooser does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

constexpr const char* kLongName = "my_long_board_name.cup";

// The example board with LF line ends: a save writes it back with CR LF.
std::string BoardWithLfEnds() {
  std::string text = kOneConnection;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// cuprex-replay - FILE with the script on standard input.
ReplayRun StartedWith(const std::string& script, const std::string& file,
                      const std::string& workDir) {
  return RunProgram({CUPREX_REPLAY_BIN, "-", file}, script, workDir, 120);
}

TEST(StartFileScenario, LoadsAsTheChooserWouldAndSavesUnderTheWholeName) {
  TempDir top;
  const std::string boards = top.File("boards");
  ASSERT_EQ(mkdir(boards.c_str(), 0755), 0);
  WriteFileBytes(boards + "/" + kLongName, BoardWithLfEnds());
  const std::string tail = "shot loaded.png\nkey Esc\npass\nkey u\npass\nkey Alt+X\npass\n";

  // Through the chooser, started in the board's directory.
  const ReplayRun chosen =
      RunReplay("pass 2\nkey Esc\npass\nkey n\nkey Enter\npass 2\n" + tail, boards);
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  const Pixels byChooser = Shot(top, "boards/loaded.png");
  const std::string savedByChooser = ReadFileBytes(boards + "/" + kLongName);
  ASSERT_NE(savedByChooser, BoardWithLfEnds());
  WriteFileBytes(boards + "/" + kLongName, BoardWithLfEnds());

  // Named on the command line, started one directory up.
  const ReplayRun named =
      StartedWith("pass 2\n" + tail, "boards/" + std::string(kLongName), top.path());
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, chosen.out) << "the same boards, freed in the same order";
  EXPECT_EQ(ScreenDifferences(Shot(top, "boards/loaded.png"), byChooser), 0);
  // The save went to the whole name in the board's directory, and nowhere else.
  EXPECT_EQ(ReadFileBytes(boards + "/" + kLongName), savedByChooser);
  EXPECT_EQ(Names(boards), (std::set<std::string>{kLongName, "loaded.png"}));
  EXPECT_EQ(Names(top.path()), (std::set<std::string>{"boards"}));
}

// A directory that does not exist is an error, as a file that cannot be
// read is.
TEST(StartFileScenario, AFileThatCannotBeReadLeavesTheStartUpBoard) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.File("dir.cup").c_str(), 0755), 0);
  struct Case {
    std::string named;    // on the command line
    std::string message;  // on the message line
  };
  const Case cases[] = {
      {"nope/missing.cup", "Nelze nacist soubor nope/missing.cup: soubor nebo adresar neexistuje"},
      {"dir.cup", "Nelze nacist soubor dir.cup: je to adresar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const ReplayRun run =
        StartedWith("shot failed.png\nkey x\npass 2\nkey Alt+X\npass\n", c.named, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(MessageLineDifferences(Shot(dir, "failed.png"), c.message), 0);
    const ReplayRun plain = RunReplay("key Alt+X\npass\n", dir.path());
    EXPECT_EQ(run.out, plain.out) << "only the start-up board";
  }
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"dir.cup", "failed.png"}));
}

// A file that does not exist yet: the start-up board takes its name, and
// Esc U writes there what a plain save of the start-up board writes.
TEST(StartFileScenario, AFileThatDoesNotExistIsANewBoardThatUSaves) {
  TempDir top;
  const std::string boards = top.File("boards");
  ASSERT_EQ(mkdir(boards.c_str(), 0755), 0);
  const ReplayRun started =
      StartedWith("pass 2\nshot new.png\nkey Esc\npass\nkey u\npass\nkey Alt+X\npass\n",
                  "boards/new.cup", top.path());
  ASSERT_EQ(started.status, 0) << started.err;
  EXPECT_EQ(MessageLineDifferences(Shot(top, "boards/new.png"), "Novy soubor new.cup"), 0);
  EXPECT_EQ(Names(boards), (std::set<std::string>{"new.cup", "new.png"}));
  EXPECT_EQ(Names(top.path()), (std::set<std::string>{"boards"}));

  const ReplayRun plain = RunReplay("key Esc\npass\nkey u\npass\nkey Alt+X\npass\n", top.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ReadFileBytes(boards + "/new.cup"), ReadFileBytes(top.File("NOVY.CUP")));
  EXPECT_EQ(started.out, plain.out);
}

}  // namespace
