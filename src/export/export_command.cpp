#include "export/export_command.h"

#include <cstdio>
#include <string>

#include "export/export_files.h"
#include "export/export_formats.h"
#include "export/export_options.h"
#include "files/cup_reader.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/command_output.h"
#include "platform/terminal_progress.h"
#include "platform/translation.h"

namespace {

int Failure(const std::string& message) {
  std::fprintf(stderr, "cuprex: %s\n", message.c_str());
  return 1;
}

bool ShowOnTerminal(void* context, std::uint64_t done, std::uint64_t total) {
  ShowTerminalProgress(*static_cast<TerminalProgress*>(context), done, total);
  return true;
}

// Loads the file as the editor does and writes the board read last (the one
// the editor would show) with its first group as the current group. A load
// that fails or stops short writes nothing: a board file read only in part
// would make a board with connections missing. No output may be the input.
int ExportFile(const ExportOptions& given) {
  const FileOutcome loaded = LoadBoardFile(given.input);
  if (!loaded.ok) return Failure(loaded.message);
  ExportOptions options = given;
  TakeBoardSettings(options, currentBoard != nullptr ? currentBoard->fab : FabSettings{});
  std::string why;
  if (!FabSettingsConsistent(options.fab, why)) {
    return Failure(TrFill("Nelze exportovat soubor %s: %s",
                          {options.input, TrFill("otvor %s mm musi byt mensi nez pajeci bod %s mm",
                                                 {MillimetreText(options.fab.drillPm),
                                                  MillimetreText(options.fab.padPm)})}));
  }
  const std::vector<std::string> paths =
      ExportOutputPaths(options.format, options.input, options.output, options.fab.side);
  FileOutcome outcome =
      CheckExportOutputs(paths, {{options.input, std::string(Tr("je to vstupni soubor"))}});
  ExportBoard prepared;
  if (outcome.ok) {
    outcome = PrepareExport(currentBoard, currentGroup, options, options.input, prepared);
  }
  TerminalProgress shown;
  StartTerminalProgress(shown, "cuprex: Exportuji " + paths[0]);
  ExportProgress progress{ShowOnTerminal, &shown};
  if (outcome.ok) outcome = WriteExportFiles(prepared, options, options.format, paths, &progress);
  EndTerminalProgress(shown);
  return outcome.ok ? 0 : Failure(outcome.message);
}

}  // namespace

int RunExport(const ExportOptions& options) {
  const int status = ExportFile(options);
  FreeAllBoardsQuietly();
  return status;
}

int RunExportCommand(int argc, char** argv) {
  ExportOptions options;
  std::string problem;
  switch (ParseExportArguments(argc, argv, options, problem)) {
    case ParseResult::Help:
      return PrintToStandardOutput(ExportUsageText()) ? 0 : 1;
    case ParseResult::UsageError:
      return ReportUsageError(problem);
    case ParseResult::Ok:
      break;
  }
  return RunExport(options);
}
