// The command line of cuprex: what each form asks for, the usage, the version.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay_harness.h"

namespace {

TEST(CommandLine, EachFormAsksForItsCommand) {
  struct Case {
    std::vector<std::string_view> args;
    CommandKind kind;
    const char* fileOrError;  // the file, or a piece of the error
  };
  const std::vector<Case> cases = {
      {{}, CommandKind::Edit, ""},
      {{"a.cup"}, CommandKind::Edit, "a.cup"},
      {{"boards/my_long_board_name.cup"}, CommandKind::Edit, "boards/my_long_board_name.cup"},
      {{"-"}, CommandKind::Edit, "-"},
      {{"--", "--help"}, CommandKind::Edit, "--help"},  // after "--" a file, whatever its name
      {{"--help"}, CommandKind::Help, ""},
      {{"-h"}, CommandKind::Help, ""},
      {{"--version"}, CommandKind::Version, ""},
      // The export reads the words after it itself, its own --help too.
      {{"--export", "gerber", "a.cup", "-o", "out"}, CommandKind::Export, ""},
      {{"--export", "--help"}, CommandKind::Export, ""},
      // Options and operands in any order: FORMAT is the first operand after --export.
      {{"a.cup", "--export", "svg"}, CommandKind::Export, ""},
      {{"--bogus"}, CommandKind::UsageError, "--bogus"},
      {{"-x", "a.cup"}, CommandKind::UsageError, "-x"},
      {{"a.cup", "--version"}, CommandKind::UsageError, "--version"},
      {{"--help", "a.cup"}, CommandKind::UsageError, "--help"},
      {{"a.cup", "b.cup"}, CommandKind::UsageError, "jeden"},
      {{""}, CommandKind::UsageError, "prazdne"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view arg : c.args) shown += "'" + std::string(arg) + "' ";
    const CommandLine command = ParseCommandLine(c.args);
    EXPECT_EQ(command.kind, c.kind) << shown;
    if (c.kind == CommandKind::UsageError) {
      EXPECT_NE(command.error.find(c.fileOrError), std::string::npos) << shown << command.error;
    } else {
      EXPECT_EQ(command.file, c.fileOrError) << shown;
    }
  }
}

// --recover stands alone or takes the number of one copy, as the listing
// numbers them.
TEST(CommandLine, RecoverListsOrTakesTheNumberOfACopy) {
  struct Case {
    std::vector<std::string_view> args;
    CommandKind kind;
    // 0 stands for no number: both the plain listing and the rejected forms leave it, so kind has
    // to tell them apart.
    int copy;
  };
  // Accepted numbers run from 1 to 99999 in plain digits: no sign, no leading zero, nothing after
  // them. So 99999 passes while 100000, one digit longer, does not.
  const std::vector<Case> cases = {
      {{"--recover"}, CommandKind::Recover, 0},
      {{"--recover", "1"}, CommandKind::Recover, 1},
      {{"--recover", "12"}, CommandKind::Recover, 12},
      {{"--recover", "99999"}, CommandKind::Recover, 99999},
      {{"--recover", "0"}, CommandKind::UsageError, 0},
      {{"--recover", "01"}, CommandKind::UsageError, 0},
      {{"--recover", "-1"}, CommandKind::UsageError, 0},
      {{"--recover", "1x"}, CommandKind::UsageError, 0},
      {{"--recover", "100000"}, CommandKind::UsageError, 0},
      {{"--recover", "1", "2"}, CommandKind::UsageError, 0},
      {{"--recover", "a.cup"}, CommandKind::UsageError, 0},
      {{"a.cup", "--recover"}, CommandKind::UsageError, 0},
      {{"--help", "--recover"}, CommandKind::UsageError, 0},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view arg : c.args) shown += "'" + std::string(arg) + "' ";
    const CommandLine command = ParseCommandLine(c.args);
    EXPECT_EQ(command.kind, c.kind) << shown << command.error;
    EXPECT_EQ(command.copy, c.copy) << shown;
  }
}

// As GNU programs read their command lines: a long option shortened to a
// prefix that names it alone, its value after "=", options anywhere; a
// problem is one line that names the word.
TEST(CommandLine, ReadsAsGetoptLongDoes) {
  struct Case {
    std::vector<std::string_view> args;
    CommandKind kind;
    const char* error;  // a piece of it, for a usage error
  };
  const std::vector<Case> cases = {
      {{"--vers"}, CommandKind::Version, ""},
      {{"--he"}, CommandKind::Help, ""},
      {{"--rec=3"}, CommandKind::Recover, ""},
      {{"--exp=svg", "a.cup", "--light"}, CommandKind::Export, ""},
      {{"--dpi=600", "--export", "png", "a.cup"}, CommandKind::Export, ""},
      {{"--pa", "1", "--export", "svg", "a.cup"},
       CommandKind::UsageError,
       "nejednoznacna volba --pa (--pad-mm, --pads)"},
      {{"--unit-mm=x", "--export", "svg", "a.cup"},
       CommandKind::UsageError,
       "chybna hodnota --unit-mm x: ocekava se"},
      {{"--export", "svg", "a.cup", "--light=yes"},
       CommandKind::UsageError,
       "volba --light nebere hodnotu"},
      {{"--export", "svg", "a.cup", "--dpi"}, CommandKind::UsageError, "volbe --dpi chybi hodnota"},
      {{"--export", "gerber", "a.cup", "-o", "-"}, CommandKind::UsageError, "-o -"},
      {{"a.cup", "--dpi", "600"}, CommandKind::UsageError, "--dpi patri k --export"},
      {{"--export", "svg", "a.cup", "--recover"}, CommandKind::UsageError, "nelze spojit"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view arg : c.args) shown += "'" + std::string(arg) + "' ";
    const CommandLine command = ParseCommandLine(c.args);
    EXPECT_EQ(command.kind, c.kind) << shown << command.error;
    EXPECT_NE(command.error.find(c.error), std::string::npos) << shown << command.error;
    EXPECT_EQ(command.error.find('\n'), std::string::npos) << shown << command.error;
  }
  EXPECT_EQ(ParseCommandLine({"--rec=3"}).copy, 3);
  const CommandLine png = ParseCommandLine({"--dpi=600", "--export", "png", "a.cup"});
  EXPECT_EQ(png.exportOptions.format, ExportFormat::Png);
  EXPECT_EQ(png.exportOptions.dpi, 600);
  EXPECT_EQ(png.exportOptions.input, "a.cup");
  const CommandLine svg = ParseCommandLine({"--exp=svg", "a.cup", "--light"});
  EXPECT_EQ(svg.exportOptions.format, ExportFormat::Svg);
  EXPECT_TRUE(svg.exportOptions.light);
}

// The list is kept by hand, so a new option needs its entry here to be covered.
TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"cuprex [SOUBOR.CUP]", "--help", "-h", "--version", "--recover",
                             "--export", "CUPREX_SCALE", "CUPREX_AUTOSAVE_SECONDS"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

// --version as GNU programs print it: the version, then the copyright line
// of LICENSE and the licence.
TEST(CommandLine, VersionNamesTheCopyrightAndTheLicence) {
  std::ifstream licence(std::string(CUPREX_SOURCE_DIR) + "/LICENSE");
  std::string name, blank, copyright;
  std::getline(licence, name);
  std::getline(licence, blank);
  std::getline(licence, copyright);
  ASSERT_EQ(name, "MIT License");
  std::istringstream notice(VersionNotice());
  std::string line;
  std::getline(notice, line);
  EXPECT_EQ(line, VersionText());
  std::getline(notice, line);
  EXPECT_EQ(line, copyright);
  std::getline(notice, line);
  EXPECT_EQ(line.rfind("Licence MIT", 0), 0u) << line;
}

// The version comes from the CMake project; the manual page states the same.
TEST(CommandLine, VersionIsTheProjectsAndTheManualPagesOne) {
  EXPECT_EQ(VersionText(), std::string("cuprex ") + CUPREX_VERSION);
  EXPECT_NE(std::string(CUPREX_VERSION).find('.'), std::string::npos);
  std::ifstream page(std::string(CUPREX_SOURCE_DIR) + "/docs/cuprex.1");
  std::string header;
  std::getline(page, header);
  EXPECT_NE(header.find("\"" + VersionText() + "\""), std::string::npos) << header;
}

#ifdef CUPREX_BIN
// One run of the program by the shell, and what it should give.
struct ShellCase {
  std::string shell;  // run by sh -c, $CUPREX standing for the program
  int status;
  std::string out;  // what standard output begins with
  std::string err;  // standard error, whole
};

ReplayRun RunShell(const TempDir& dir, const std::string& shell) {
  return RunProgram({"/usr/bin/env", std::string("CUPREX=") + CUPREX_BIN, "/bin/sh", "-c", shell},
                    "", dir.path(), 60);
}

// The program itself: what reaches its streams and how it exits.
TEST(CommandLineProgram, FollowsTheConventionsOfGnuPrograms) {
  TempDir dir;
  const std::string usageError =
      "cuprex: chybna hodnota --unit-mm x: ocekava se kladne cislo nejvys 1000 s nejvys 9 "
      "desetinnymi misty\nZkuste 'cuprex --help'\n";
  const std::vector<ShellCase> cases = {
      {"$CUPREX --vers", 0, VersionNotice(), ""},
      {"$CUPREX --help", 0, "pouziti: cuprex [SOUBOR.CUP]\n", ""},
      {"$CUPREX --unit-mm=x --export svg a.cup", 2, "", usageError},
      {"$CUPREX --bogus", 2, "", "cuprex: neznama volba --bogus\nZkuste 'cuprex --help'\n"},
      {"$CUPREX --help > /dev/full", 1, "",
       "cuprex: nelze zapsat na standardni vystup: na disku neni misto\n"},
      {"$CUPREX --version > /dev/full", 1, "",
       "cuprex: nelze zapsat na standardni vystup: na disku neni misto\n"},
      {"$CUPREX --export --help > /dev/full", 1, "",
       "cuprex: nelze zapsat na standardni vystup: na disku neni misto\n"},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.shell);
    const ReplayRun run = RunShell(dir, c.shell);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    if (c.out.empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
  }
}

// --lang en, or CUPREX_LANG=en, and every text of the command line is English;
// --lang wins over the environment, and an unknown language is a usage error.
TEST(CommandLineProgram, SpeaksEnglishOnRequest) {
  TempDir dir;
  const ShellCase cases[] = {
      {"$CUPREX --lang en --help", 0, "usage: cuprex [FILE.CUP]\n", ""},
      {"$CUPREX --help --lang=en", 0, "usage: cuprex [FILE.CUP]\n", ""},
      {"CUPREX_LANG=en $CUPREX --help", 0, "usage: cuprex [FILE.CUP]\n", ""},
      {"CUPREX_LANG=en $CUPREX --lang cs --help", 0, "pouziti: cuprex [SOUBOR.CUP]\n", ""},
      {"$CUPREX --lang en --bogus", 2, "", "cuprex: unknown option --bogus\nTry 'cuprex --help'\n"},
      {"$CUPREX --lang en --check nothere.cup", 2, "",
       "cuprex: Cannot load the file nothere.cup: no such file or directory\n"},
      {"$CUPREX --check --lang=en nothere.cup", 2, "",
       "cuprex: Cannot load the file nothere.cup: no such file or directory\n"},
      {"$CUPREX --lang de", 2, "", "cuprex: neznamy jazyk de (cs, en)\nZkuste 'cuprex --help'\n"},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.shell);
    const ReplayRun run = RunShell(dir, c.shell);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(run.err, c.err);
  }
}
#endif

}  // namespace
