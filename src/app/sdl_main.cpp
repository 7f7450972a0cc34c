// cuprex [FILE.CUP]: the editor in an SDL2 window, in the current directory
// or in the directory of the file it opens.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_command.h"
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/std_descriptors.h"
#include "platform/work_dir.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"

namespace {

int RunEditor(const std::string& file) {
  const std::string startFile = file.empty() ? file : EnterDirectoryOf(file);
  std::string error;
  if (!OpenSdlBackend(error)) {
    std::fprintf(stderr, "cuprex: okno nelze otevrit: %s (kod 1)\n", error.c_str());
    return 1;
  }
  const int status = RunCuprex(startFile);
  InstallBackend(nullptr);
  CloseSdlBackend();
  return status;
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
    case CommandKind::UsageError:
      std::fprintf(stderr, "cuprex: %s\n%s", command.error.c_str(), UsageText().c_str());
      return 2;
    case CommandKind::Edit:
      break;
  }
  return RunEditor(command.file);
}
