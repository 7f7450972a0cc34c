#pragma once
// cuprex --export: the board of a CUP file written without a window.

#include "export/export_settings.h"

// Loads the input and writes the files; the status the program exits with
// (0 done, 1 failure with one line on stderr).
int RunExport(const ExportOptions& options);

// The words after "--export" read and run: its --help too, and a usage
// error (exit 2) in one line and where to look further.
int RunExportCommand(int argc, char** argv);
