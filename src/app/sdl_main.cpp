// cuprex [FILE.CUP]: the editor in an SDL2 window, in the current directory
// or in the directory of the file it opens; cuprex --recover [N] lists the
// recovery copies or opens one.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_command.h"
#include "files/recovery.h"
#include "platform/backend.h"
#include "platform/recovery_store.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/std_descriptors.h"
#include "platform/work_dir.h"
#include "shell/check_command.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"

namespace {

int RunInWindow(const std::function<void()>& afterStartUp) {
  std::string error;
  if (!OpenSdlBackend(error)) {
    std::fprintf(stderr, "cuprex: okno nelze otevrit: %s (kod 1)\n", error.c_str());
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
    std::fprintf(stderr, "cuprex: zadne kopie neulozenych zmen v %s\n",
                 RecoveryDirectory().c_str());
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
    std::fprintf(stderr, "cuprex: kopie %d neexistuje, kopii je %zu (cuprex --recover)\n", number,
                 entries.size());
    return 1;
  }
  const RecoveryEntry& entry = entries[static_cast<std::size_t>(number) - 1];
  if (!entry.problem.empty()) {
    std::fprintf(stderr, "cuprex: kopii %d nelze otevrit: %s\n", number, entry.problem.c_str());
    return 1;
  }
  return RunInWindow([&entry] { OpenStartCopy(entry); });
}

}  // namespace

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const CommandLine command = ParseCommandLine(args);
  switch (command.kind) {
    case CommandKind::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandKind::Version:
      std::printf("%s\n", VersionText().c_str());
      return 0;
    case CommandKind::Export:
      // The batch export never opens a window.
      return RunExportCommand(argc - 2, argv + 2);
    case CommandKind::Check:
      return RunCheckCommand(argc - 2, argv + 2);
    case CommandKind::UsageError:
      std::fprintf(stderr, "cuprex: %s\n%s", command.error.c_str(), UsageText().c_str());
      return 2;
    case CommandKind::Recover:
      return command.copy == 0 ? ListCopies() : RecoverCopy(command.copy);
    case CommandKind::Edit:
      break;
  }
  return RunEditor(command.file);
}
