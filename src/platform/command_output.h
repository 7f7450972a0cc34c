#pragma once
// What the command line prints outside the editor, as GNU programs do it.

#include <string_view>

// The text on standard output (--help, --version); false, with a line on
// standard error saying why, when it could not all be written (a full disk,
// /dev/full), so that the program exits 1.
bool PrintToStandardOutput(std::string_view text);

// A usage error: "cuprex: PROBLEM" and where to read on, on standard error;
// returns the exit status, 2.
int ReportUsageError(std::string_view problem);
