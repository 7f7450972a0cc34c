// cuprex: the editor in an SDL2 window, in the current directory.

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/std_descriptors.h"
#include "shell/main_loop.h"

int main() {
  OpenMissingStandardDescriptors();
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
