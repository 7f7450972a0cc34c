#pragma once
// cuprex --export FORMAT FILE.CUP [options]: the board written without a
// window.

#include "export/export_options.h"

// argv holds the arguments after "--export". Returns the exit status: 0 done,
// 1 failure (one line on standard error naming the file and the reason),
// 2 usage error (the problem and the usage on standard error).
int RunExportCommand(int argc, char** argv);
