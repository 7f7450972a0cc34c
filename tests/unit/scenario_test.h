#pragma once
// Scenario tests: replay scripts put together from pieces and run in a
// directory of their own, and the files they leave there.

#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "replay_harness.h"

namespace script_lines {

// One key and a pass of the main loop; `times` of them.
inline std::string Keys(const std::string& key, int times = 1) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += "key " + key + "\npass\n";
  return lines;
}

// The save-as prompt's name replaced by `name`, and the save.
inline std::string SaveAs(const std::string& name) {
  std::string lines = "key Esc\npass\nkey a\n";
  for (int i = 0; i < 12; ++i) lines += "key Backspace\n";
  return lines + "type " + name + "\nkey Enter\npass\n";
}

inline std::string Quit() { return "key Alt+X\npass\n"; }

}  // namespace script_lines

// Each test runs its scripts in a fresh directory; the program in the test's
// own process starts and ends in its start-up state.
class ReplayScenarioTest : public ProgramTest {
 protected:
  // Runs the script there; it must end with status 0.
  ReplayRun Run(const std::string& script) {
    ReplayRun run = RunReplay(script, dir_.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  std::string File(const std::string& name) { return ReadFileBytes(dir_.File(name)); }

  TempDir dir_;
};
