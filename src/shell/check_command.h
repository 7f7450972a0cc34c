#pragma once
// cuprex --check FILE.CUP [setting options] [--json]: the design check of a
// board without a window, for scripts and CI jobs.

#include <string>

// argv holds the arguments after "--check". Returns the exit status, as grep
// does: 0 no finding, 1 findings (each on standard output), 2 a usage error
// or a file that cannot be read (one line on standard error).
int RunCheckCommand(int argc, char** argv);
// The usage text of --check.
std::string CheckUsageText();
