// Scripts of the monkey test (tools/monkey/run-monkey) kept in
// tests/monkey/regressions, each run as a monkey run is: in a directory made
// by tools/monkey/prepare-dir, and it must end as every monkey run must:
// exit status 0, the complete report, nothing on standard error but bells
// and the driver's note that the program quit before the end of the script,
// no temporary file of a save left behind. In the sanitizer build a
// sanitizer report or a violated invariant fails it too.
//
// A script also says what it was kept for, so that a change of the program
// or of the corpus that makes it miss its point fails too:
//   # expect-board NAME   a board of that name was loaded (the report frees it)
//   # expect-saved FILE   the program wrote FILE (over the corpus file, if any)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "replay_harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = CUPREX_SOURCE_DIR;
const std::string kReportEnd = "            - neuklizeno zustalo: 0 Bytu.\n";

std::vector<std::string> RegressionScripts() {
  std::vector<std::string> scripts;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(kSource + "/tests/monkey/regressions", error)) {
    if (entry.path().extension() == ".replay") scripts.push_back(entry.path().string());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// The values of the script's "# KEY VALUE" lines.
std::vector<std::string> Expected(const std::string& script, const std::string& key) {
  std::vector<std::string> values;
  std::istringstream lines(ReadFileBytes(script));
  const std::string prefix = "# " + key + " ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
  }
  return values;
}

// Standard error without the driver's note about unread lines, without the
// lines that name the recovery copies of unsaved boards, and without BEL, the
// bell of the keys beyond the original ones (nothing to undo).
std::string UnexpectedErrors(const std::string& err) {
  static const std::regex note(
      "cuprex-replay: note: the program ended before line [0-9]+ was read\n");
  static const std::regex kept("cuprex: neulozene zmeny [^\n]* zachovany v [^\n]*\n");
  std::string rest = std::regex_replace(std::regex_replace(err, note, ""), kept, "");
  std::erase(rest, '\a');
  return rest;
}

class RegressionScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(RegressionScenario, EndsCleanlyHavingDoneWhatItWasKeptFor) {
  const std::string& script = GetParam();
  TempDir dir;
  const ReplayRun prepared =
      RunProgram({kSource + "/tools/monkey/prepare-dir", dir.path()}, "", dir.path(), 120);
  ASSERT_EQ(prepared.status, 0) << prepared.err;
  const ReplayRun run = RunReplayFile(script, dir.path(), 300);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(UnexpectedErrors(run.err), "");
  ASSERT_GE(run.out.size(), kReportEnd.size()) << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - kReportEnd.size()), kReportEnd);
  // Every save renames or removes its temporary file.
  static const std::regex temporary(".*\\.tmp[A-Za-z0-9]{6}");
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(std::regex_match(name, temporary)) << "temporary file left: " << name;
  }

  const std::vector<std::string> boards = Expected(script, "expect-board");
  const std::vector<std::string> saved = Expected(script, "expect-saved");
  EXPECT_FALSE(boards.empty() && saved.empty()) << "the script says nothing it was kept for";
  for (const std::string& board : boards) {
    EXPECT_NE(run.out.find("Rusim cuprex: " + board + ", velikost"), std::string::npos)
        << "board '" << board << "' was not loaded";
  }
  for (const std::string& file : saved) {
    const std::string bytes = ReadFileBytes(dir.File(file));
    EXPECT_EQ(bytes.rfind("<CUPREX>\r\n <NAZEV>", 0), 0u) << file << " was not saved";
    const std::string corpus = kSource + "/tests/monkey/corpus/" + file;
    if (FileExists(corpus)) {
      EXPECT_NE(bytes, ReadFileBytes(corpus)) << file << " still holds the corpus file";
    }
  }
}

// The script's file name without ".replay", as a test name.
std::string ScriptName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

// A folder gone or emptied would leave the runner with nothing to run.
TEST(RegressionScenarios, ScriptsAreKept) { EXPECT_FALSE(RegressionScripts().empty()); }

INSTANTIATE_TEST_SUITE_P(Kept, RegressionScenario, ::testing::ValuesIn(RegressionScripts()),
                         ScriptName);

}  // namespace
