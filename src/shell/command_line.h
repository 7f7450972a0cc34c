#pragma once
// The command line of cuprex, read as GNU programs read theirs (getopt_long:
// options and operands in any order, unambiguous prefixes, --opt=value):
// what it asks for, the usage text and the version. The programs in src/app
// act on it.
//
// Its options are one table (command_line.cpp) of the program's own and the
// export's (export/export_options.h). --lang sets the language of every
// text before the rest is read.

#include <string>
#include <string_view>
#include <vector>

#include "export/export_settings.h"

enum class CommandKind {
  Edit,        // the editor, with `file` opened at start when not empty
  Help,        // --help: the usage on standard output
  Version,     // --version
  Export,      // --export FORMAT FILE [options]: `exportOptions`, or its usage
  Check,       // --check FILE [options]: the design check reads the words after it itself
  Recover,     // --recover [N]: list the recovery copies, or open copy N
  UsageError,  // `error` in one line on standard error, exit status 2
};

struct CommandLine {
  CommandKind kind = CommandKind::Edit;
  std::string file;                    // Edit: the board file to open, empty for none
  std::string error;                   // UsageError: what was wrong
  int copy = 0;                        // Recover: the copy to open, numbered from 1; 0 lists them
  bool exportHelp = false;             // Export: --help asked for the export's usage
  ExportOptions exportOptions;         // Export: what to write
  std::vector<std::string> checkArgs;  // Check: the words for the check to read
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);
// Every option, one a line, the export's too.
std::string UsageText();
// "cuprex 1.0.0"
std::string VersionText();
// --version: the version, the copyright and the licence, as GNU programs
// print them.
std::string VersionNotice();
