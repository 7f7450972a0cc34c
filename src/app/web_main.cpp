// cuprex.wasm: the editor in a browser page. The page's glue script gives it
// a file system kept in the browser's storage (the current directory) and
// runs it with the web backend. The module is a WASI reactor: the page calls
// _initialize, then web_main, and may call the other exports in between
// (in a command module every export would run the constructors again).

#include <cstdlib>
#include <string>

#include "edit/state.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/backend.h"
#include "platform/translation.h"
#include "platform/web/web_backend.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"

namespace {

// The name of a file dropped on the page, which the program opens at the
// start of a main-loop pass; empty when none waits.
char fileToOpen[256];

// Opened as the command line opens its file, once no edit is in progress
// (no connection, drag or outline being drawn).
void OpenDroppedFile() {
  if (fileToOpen[0] == 0 || EditState != EditMode::Idle) return;
  fileToOpen[sizeof fileToOpen - 1] = 0;
  const std::string name(fileToOpen);
  fileToOpen[0] = 0;
  LoadStartFile(name);
}

}  // namespace

extern "C" __attribute__((export_name("web_main"))) void WebMain() {
  Language language;  // the page passes its choice as CUPREX_LANG
  if (LanguageFromEnvironment(language)) SetLanguage(language);
  InstallWebBackend();
  SetWebPassHook(OpenDroppedFile);
  const int status = RunCuprex();
  SetWebPassHook(nullptr);
  InstallBackend(nullptr);
  std::exit(status);  // flushes the text screen, then ends as a process does
}

// Where the page writes the name of a file to open (ending in 0).
extern "C" __attribute__((export_name("web_file_to_open"))) char* WebFileToOpen() {
  return fileToOpen;
}

// How many boards have changes that no file holds, for the page's warning
// before it is closed. Only read, as web_board_file below.
extern "C" __attribute__((export_name("web_unsaved_boards"))) int WebUnsavedBoards() {
  int count = 0;
  for (const Board* board = BoardList; board != nullptr; board = board->next) {
    if (BoardModified(board)) ++count;
  }
  return count;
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
