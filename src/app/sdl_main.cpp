// cuprex [FILE.CUP]: the editor in an SDL2 window, in the current directory
// or in the directory of the file it opens (a file that does not exist yet
// is a new board under its name); cuprex --recover [N] lists the recovery
// copies or opens one; cuprex --export writes the board without a window.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_command.h"
#include "export/export_options.h"
#include "files/printable_text.h"
#include "files/recovery.h"
#include "platform/backend.h"
#include "platform/command_output.h"
#include "platform/error_line.h"
#include "platform/recovery_store.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/std_descriptors.h"
#include "platform/translation.h"
#include "platform/work_dir.h"
#include "shell/check_command.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"

namespace {

int RunInWindow(const std::function<void()>& afterStartUp) {
  std::string error;
  if (!OpenSdlBackend(error)) {
    WriteErrorLine(TrFill("cuprex: okno nelze otevrit: %s (kod 1)", {error}));
    return 1;
  }
  const int status = RunCuprexAfter(afterStartUp);
  InstallBackend(nullptr);
  CloseSdlBackend();
  return status;
}

int RunEditor(const std::string& file) {
  const std::string startFile = file.empty() ? file : EnterDirectoryOf(file);
  return RunInWindow([&startFile] {
    if (!startFile.empty()) LoadStartFile(startFile);
  });
}

// cuprex --recover: the copies on standard output, newest first.
int ListCopies() {
  const std::vector<RecoveryEntry> entries = ListRecoveryCopies();
  if (entries.empty()) {
    WriteErrorLine(TrFill("cuprex: zadne kopie neulozenych zmen v %s",
                          {EscapeControlCharacters(RecoveryDirectory())}));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::printf("%s\n", RecoveryEntryLine(static_cast<int>(i) + 1, entries[i]).c_str());
  }
  return 0;
}

// cuprex --recover N: the editor with copy N of the listing opened.
int RecoverCopy(int number) {
  const std::vector<RecoveryEntry> entries = ListRecoveryCopies();
  if (static_cast<std::size_t>(number) > entries.size()) {
    WriteErrorLine(TrFill("cuprex: kopie %s neexistuje, kopii je %s (cuprex --recover)",
                          {std::to_string(number), std::to_string(entries.size())}));
    return 1;
  }
  const RecoveryEntry& entry = entries[static_cast<std::size_t>(number) - 1];
  std::string problem = entry.problem;
  // The copy stays when it cannot be opened where it belongs.
  if (problem.empty()) problem = EnterDirectoryOfCopy(entry);
  if (!problem.empty()) {
    WriteErrorLine(TrFill("cuprex: kopii %s nelze otevrit: %s",
                          {std::to_string(number), EscapeControlCharacters(problem)}));
    return 1;
  }
  return RunInWindow([&entry] { OpenStartCopy(entry); });
}

// cuprex --check: the words it reads, as a program's arguments.
int RunCheck(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return RunCheckCommand(static_cast<int>(words.size()), argv.data());
}

}  // namespace

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  Language language;
  if (LanguageFromEnvironment(language)) SetLanguage(language);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const CommandLine command = ParseCommandLine(args);
  switch (command.kind) {
    case CommandKind::Help:
      return PrintToStandardOutput(UsageText()) ? 0 : 1;
    case CommandKind::Version:
      return PrintToStandardOutput(VersionNotice()) ? 0 : 1;
    case CommandKind::Export:
      // The batch export never opens a window.
      if (command.exportHelp) return PrintToStandardOutput(ExportUsageText()) ? 0 : 1;
      return RunExport(command.exportOptions);
    case CommandKind::Check:
      return RunCheck(command.checkArgs);
    case CommandKind::UsageError:
      return ReportUsageError(command.error);
    case CommandKind::Recover:
      return command.copy == 0 ? ListCopies() : RecoverCopy(command.copy);
    case CommandKind::Edit:
      break;
  }
  return RunEditor(command.file);
}
