// cuprex --check: its lines and its JSON document exactly, the setting
// options over the board's settings, and its exit statuses as grep has them.
#include "shell/check_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_harness.h"
#include "shell/program_state.h"
#include "stdout_capture.h"
#include "test_files.h"

namespace {

struct CheckRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Crossing tracks of two nets (a short at 50,0) in units of 0.05 mm, no pads.
constexpr const char* kCrossing =
    "<CUPREX>\r\n <NAZEV>X</NAZEV>\r\n <VYROBA>\r\n  <JEDNOTKA>0.05</JEDNOTKA>\r\n"
    "  <PLOSKY>ZADNE</PLOSKY>\r\n </VYROBA>\r\n <SKUPINA>\r\n  <NAZEV>G</NAZEV>\r\n  <BODY>\r\n"
    "   1:0.00000,0.00000;\r\n   2:100.00000,0.00000;\r\n   3:50.00000,-50.00000;\r\n"
    "   4:50.00000,50.00000;\r\n  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n  1:2;\r\n  3:4;\r\n"
    " </SPOJE>\r\n</CUPREX>\r\n";

// Two parallel tracks 7 units (0.35 mm) apart between centres: with tracks
// of 0.25 mm, a gap of 0.1 mm.
constexpr const char* kParallel =
    "<CUPREX>\r\n <NAZEV>P</NAZEV>\r\n <VYROBA>\r\n  <JEDNOTKA>0.05</JEDNOTKA>\r\n"
    "  <PLOSKY>ZADNE</PLOSKY>\r\n </VYROBA>\r\n <SKUPINA>\r\n  <NAZEV>G</NAZEV>\r\n  <BODY>\r\n"
    "   1:0.00000,0.00000;\r\n   2:100.00000,0.00000;\r\n   3:0.00000,7.00000;\r\n"
    "   4:100.00000,7.00000;\r\n  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n  1:2;\r\n  3:4;\r\n"
    " </SPOJE>\r\n</CUPREX>\r\n";

constexpr const char* kShortLine =
    "X.CUP:50.000,0.000: short: spoj 0.000,0.000 - 100.000,0.000 a spoj 50.000,-50.000 - "
    "50.000,50.000 se dotykaji (ruzne site)\n";

class CheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    WriteFileBytes(dir_.File("X.CUP"), kCrossing);
    WriteFileBytes(dir_.File("P.CUP"), kParallel);
    WriteFileBytes(dir_.File("E.CUP"), "<CUPREX>\r\n <NAZEV>E</NAZEV>\r\n</CUPREX>\r\n");
  }
  void TearDown() override { ResetProgramState(); }

  // RunCheckCommand in this process (the sanitizers watch it), in the
  // directory of the boards, both streams captured.
  CheckRun Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    CheckRun run;
    StdoutCapture out(1);
    StdoutCapture err(2);
    run.status = RunCheckCommand(static_cast<int>(args.size()), argv.data());
    run.err = err.Text();
    run.out = out.Text();
    return run;
  }

  TempDir dir_;
  ScopedChdir inDir_{dir_.path()};
};

TEST_F(CheckCommand, OneFindingALineAndTheStatusOfGrep) {
  const CheckRun found = Run({"X.CUP"});
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.out, kShortLine);
  EXPECT_EQ(found.err, "");
  const CheckRun none = Run({"E.CUP"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "");
}

TEST_F(CheckCommand, TheJsonDocumentNamesPlacesAndRecords) {
  const CheckRun run = Run({"--json", "X.CUP"});
  EXPECT_EQ(run.status, 1);
  // 50 units of 0.05 mm: 2.5 mm on the made board.
  EXPECT_EQ(
      run.out,
      "{\"file\":\"X.CUP\",\"findings\":[{\"kind\":\"short\",\"x\":50.000,\"y\":0.000,"
      "\"what\":\"spoj 0.000,0.000 - 100.000,0.000 a spoj 50.000,-50.000 - 50.000,50.000 se "
      "dotykaji (ruzne site)\",\"x_mm\":2.500000,\"y_mm\":0.000000,\"records\":[{\"track\":"
      "[[0.000,0.000],[100.000,0.000]]},{\"track\":[[50.000,-50.000],[50.000,50.000]]}]}]}\n");
  const CheckRun empty = Run({"E.CUP", "--json"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "{\"file\":\"E.CUP\",\"findings\":[]}\n");
}

TEST_F(CheckCommand, SettingOptionsOverrideTheBoardsForTheRun) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"P.CUP"},
       1,
       "P.CUP:50.000,3.500: clearance: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,7.000 - "
       "100.000,7.000: mezera 0.100 mm, nejmene 0.2 mm\n"},
      {{"P.CUP", "--clearance-mm", "0.1"}, 0, ""},
      {{"P.CUP", "--clearance-mm=0.1", "--clearance-mm", "0.15"},
       1,
       "P.CUP:50.000,3.500: clearance: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,7.000 - "
       "100.000,7.000: mezera 0.100 mm, nejmene 0.15 mm\n"},
      // Tracks 0.35 mm wide touch at 0.35 mm between centres.
      {{"--track-mm", "0.35", "P.CUP"},
       1,
       "P.CUP:50.000,3.500: short: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,7.000 - "
       "100.000,7.000 se dotykaji (ruzne site)\n"},
      // A unit of 0.1 mm doubles every distance: 0.45 mm of gap.
      {{"--unit-mm", "0.1", "P.CUP"}, 0, ""},
      // Pads 0.4 mm wide at the four ends, 0.35 mm apart in pairs: each pair
      // overlaps; a pad and the other track leave 0.025 mm, the tracks 0.1 mm.
      {{"P.CUP", "--pads", "all", "--pad-mm", "0.4", "--drill-mm", "0.1", "--clearance-mm", "0.02"},
       1,
       "P.CUP:0.000,3.500: short: ploska 0.000,0.000 a ploska 0.000,7.000 se dotykaji (ruzne "
       "site)\n"
       "P.CUP:100.000,3.500: short: ploska 100.000,0.000 a ploska 100.000,7.000 se dotykaji "
       "(ruzne site)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    const CheckRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST_F(CheckCommand, AUsageErrorOrABoardThatCannotBeReadIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{}, "cuprex: chybi soubor .CUP (cuprex --check --help)\n"},
      {{"X.CUP", "P.CUP"}, "cuprex: nadbytecny argument P.CUP (cuprex --check --help)\n"},
      {{"X.CUP", "--colour"}, "cuprex: neznama volba --colour (cuprex --check --help)\n"},
      {{"X.CUP", "--track-mm"}, "cuprex: volbe --track-mm chybi hodnota (cuprex --check --help)\n"},
      {{"X.CUP", "--plated=yes"},
       "cuprex: volba --plated nebere hodnotu (cuprex --check --help)\n"},
      {{"X.CUP", "--track-mm", "0,25x"},
       "cuprex: chybna hodnota --track-mm 0,25x: neni to delka v mm\n"},
      {{"X.CUP", "--pads", "some"},
       "cuprex: chybna hodnota --pads some: ocekava se ends, all, none nebo marked\n"},
      {{"X.CUP", "--drill-mm", "2"}, "cuprex: vrtani musi byt mensi nez ploska\n"},
      {{"NONE.CUP"}, "cuprex: Nelze nacist soubor NONE.CUP: soubor nebo adresar neexistuje\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const CheckRun run = Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(CheckCommand, HelpListsTheOptions) {
  const CheckRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option : {"--json", "--unit-mm", "--clearance-mm", "--edge-clearance-mm",
                             "--edge-group", "--edge-margin-mm", "--pads ends|all|none|marked"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

#ifdef CUPREX_BIN
// The window program takes --check anywhere on its command line, as GNU
// programs take their options, and runs it without a window.
TEST_F(CheckCommand, TheProgramRunsItWithoutAWindow) {
  const ReplayRun found = RunProgram(
      {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", CUPREX_BIN, "--check", "X.CUP"},
      "", dir_.path(), 60);
  EXPECT_EQ(found.status, 1) << found.err;
  EXPECT_EQ(found.out, kShortLine);
  const ReplayRun after = RunProgram({CUPREX_BIN, "X.CUP", "--check"}, "", dir_.path(), 60);
  EXPECT_EQ(after.status, 1) << after.err;
  EXPECT_EQ(after.out, kShortLine);
}
#endif

}  // namespace
