// The command line of cuprex: what each form asks for, the usage, the version.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    int copy;
  };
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

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"cuprex [SOUBOR.CUP]", "--help", "-h", "--version", "--recover",
                             "--export", "CUPREX_SCALE", "CUPREX_AUTOSAVE_SECONDS"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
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

}  // namespace
