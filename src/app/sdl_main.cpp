// cuprex: the editor in an SDL2 window, in the current directory.

#include <cstdio>
#include <cstring>
#include <string>

#include "export/export_command.h"
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/std_descriptors.h"
#include "shell/main_loop.h"

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  // The batch export never opens a window.
  if (argc > 1 && std::strcmp(argv[1], "--export") == 0) {
    return RunExportCommand(argc - 2, argv + 2);
  }
  std::string error;
  if (!OpenSdlBackend(error)) {
    std::fprintf(stderr, "cuprex: okno nelze otevrit: %s (kod 1)\n", error.c_str());
    return 1;
  }
  const int status = RunCuprex();
  InstallBackend(nullptr);
  CloseSdlBackend();
  return status;
}
