#pragma once
// The command line of cuprex: what it asks for, and the usage text. The
// programs in src/app act on it.

#include <string>
#include <string_view>
#include <vector>

enum class CommandKind {
  Edit,        // the editor, with `file` opened at start when not empty
  Help,        // --help: the usage on standard output
  Version,     // --version
  Export,      // --export ...: the export reads the words after it itself
  Check,       // --check ...: the design check reads the words after it itself
  Recover,     // --recover [N]: list the recovery copies, or open copy N
  UsageError,  // `error` and the usage on standard error, exit status 2
};

struct CommandLine {
  CommandKind kind = CommandKind::Edit;
  std::string file;   // Edit: the board file to open, empty for none
  std::string error;  // UsageError: what was wrong
  int copy = 0;       // Recover: the copy to open, numbered from 1; 0 lists them
};

// The arguments after the program's name. A command that takes the rest of
// the line (--export) must come first.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);
// Every option, one a line.
std::string UsageText();
// "cuprex 1.0.0"
std::string VersionText();
