// cuprex.wasm: the editor in a browser page. The page's glue script gives it
// a file system kept in the browser's storage (the current directory) and
// runs it with the web backend. The module is a WASI reactor: the page calls
// _initialize, then web_main, and may call the other exports in between
// (in a command module every export would run the constructors again).

#include <cstdlib>

#include "model/state.h"
#include "platform/backend.h"
#include "platform/web/web_backend.h"
#include "shell/main_loop.h"

extern "C" __attribute__((export_name("web_main"))) void WebMain() {
  InstallWebBackend();
  const int status = RunCuprex();
  InstallBackend(nullptr);
  std::exit(status);  // flushes the text screen, then ends as a process does
}

// The file of the board being edited, for the page's "download" button;
// empty when there is none. Only read, never changed, so the page may ask
// while the program waits for input.
extern "C" __attribute__((export_name("web_board_file"))) const char* WebBoardFile() {
  static char name[sizeof currentBoard->fileName.text + 1];
  const std::size_t length = currentBoard != nullptr ? currentBoard->fileName.len : 0;
  for (std::size_t i = 0; i < length; ++i) name[i] = currentBoard->fileName.text[i];
  name[length] = 0;
  return name;
}
