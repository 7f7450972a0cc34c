// Faults found by the monkey test (tools/monkey/run-monkey), each kept as the
// script that showed it: tests/scenarios/regress_*.replay. Every script runs
// in a directory made as for a monkey run (the files of tests/monkey/corpus
// and the entries of tests/monkey/specials) and must end as every monkey run
// must: exit status 0, the complete report, nothing on standard error but the
// driver's note that the program quit before the end of the script, no
// temporary file of a save left behind. In the
// sanitizer build a sanitizer report or a violated invariant fails it too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "replay_harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = CUPREX_SOURCE_DIR;
const std::string kReportEnd = "            - neuklizeno zustalo: 0 Bytu.\n";

// Makes in dir what tools/monkey/prepare-dir makes: the corpus and the
// entries of tests/monkey/specials ("KIND NAME [SOURCE]" a line).
void PrepareMonkeyDir(const std::string& dir) {
  const fs::path corpus = kSource + "/tests/monkey/corpus";
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename());
  }
  std::ifstream specials(kSource + "/tests/monkey/specials");
  ASSERT_TRUE(specials) << "tests/monkey/specials is missing";
  std::string line;
  while (std::getline(specials, line)) {
    std::istringstream words(line);
    std::string kind, name, source, extra;
    words >> kind >> name >> source >> extra;
    if (kind.empty() || kind[0] == '#') continue;
    const std::string path = dir + "/" + name;
    if (kind == "dir") {
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
    } else if (kind == "unreadable") {
      fs::copy_file(corpus / source, path);
      ASSERT_EQ(chmod(path.c_str(), 0), 0) << path;
    } else if (kind == "symlink") {
      ASSERT_EQ(symlink(source.c_str(), path.c_str()), 0) << path;
    } else if (kind == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    } else if (kind == "copy") {
      fs::copy_file(corpus / source, path);
    } else if (kind == "many") {
      for (int i = 1; i <= std::stoi(name); ++i) {
        char copy[64];
        std::snprintf(copy, sizeof copy, "%s%02d.CUP", source.c_str(), i);
        fs::copy_file(corpus / extra, fs::path(dir) / copy);
      }
    } else {
      FAIL() << "unknown kind '" << kind << "' in tests/monkey/specials";
    }
  }
}

std::vector<std::string> RegressionScripts() {
  std::vector<std::string> scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/tests/scenarios")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("regress_", 0) == 0 && entry.path().extension() == ".replay") {
      scripts.push_back(entry.path().string());
    }
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// Standard error without the driver's note about unread lines.
std::string UnexpectedErrors(const std::string& err) {
  static const std::regex note(
      "cuprex-replay: note: the program ended before line [0-9]+ was read\n");
  return std::regex_replace(err, note, "");
}

TEST(RegressionScenarios, EveryScriptEndsCleanly) {
  const std::vector<std::string> scripts = RegressionScripts();
  if (scripts.empty()) GTEST_SKIP() << "no tests/scenarios/regress_*.replay";
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    TempDir dir;
    PrepareMonkeyDir(dir.path());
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
  }
}

}  // namespace
