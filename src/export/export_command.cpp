#include "export/export_command.h"

#include <cstdio>
#include <string>

#include "export/export_files.h"
#include "files/cup_reader.h"
#include "model/state.h"
#include "model/teardown.h"

namespace {

int Failure(const std::string& message) {
  std::fprintf(stderr, "cuprex: %s\n", message.c_str());
  return 1;
}

// Loads the file as the editor does and writes the board read last (the one
// the editor would show) with its first group as the current group. A load
// that fails or stops short writes nothing: a board file read only in part
// would make a board with connections missing.
int ExportFile(const ExportOptions& options) {
  const FileOutcome loaded = LoadBoardFile(options.input);
  if (!loaded.ok) return Failure(loaded.message);
  ExportBoard prepared;
  FileOutcome outcome = PrepareExport(currentBoard, currentGroup, options, options.input, prepared);
  if (outcome.ok) {
    outcome = WriteExportFiles(prepared, options, options.format,
                               ExportOutputPaths(options.format, options.input, options.output));
  }
  return outcome.ok ? 0 : Failure(outcome.message);
}

}  // namespace

int RunExportCommand(int argc, char** argv) {
  ExportOptions options;
  std::string problem;
  switch (ParseExportArguments(argc, argv, options, problem)) {
    case ParseResult::Help:
      std::fputs(ExportUsageText(), stdout);
      return 0;
    case ParseResult::UsageError:
      std::fprintf(stderr, "cuprex: %s\n%s", problem.c_str(), ExportUsageText());
      return 2;
    case ParseResult::Ok:
      break;
  }
  const int status = ExportFile(options);
  FreeAllBoardsQuietly();
  return status;
}
