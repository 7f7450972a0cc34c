// cuprex-replay SCRIPT [FILE.CUP]: the program with the headless backend, fed
// from a script (or standard input for "-"), starting as `cuprex FILE.CUP`
// does when a file is given. Exit status: the program's own, 2 for a script
// error, 3 when the script ended while the program waited for input.
// SIGTERM, SIGHUP and SIGINT end the program as they end the window's.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless_backend.h"
#include "platform/replay_script.h"
#include "platform/std_descriptors.h"
#include "platform/translation.h"
#include "platform/work_dir.h"
#include "shell/main_loop.h"

namespace {

bool ReadScriptText(const std::string& path, std::string& text, std::string& error) {
  std::ostringstream contents;
  if (path == "-") {
    contents << std::cin.rdbuf();
    if (std::cin.bad()) {
      error = "cannot read standard input";
      return false;
    }
    text = contents.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  contents << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  text = contents.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  Language language;
  if (LanguageFromEnvironment(language)) SetLanguage(language);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr,
                 "usage: cuprex-replay SCRIPT [FILE.CUP]   (SCRIPT may be - for standard input)\n");
    return kReplayScriptError;
  }
  std::string text, readError;
  if (!ReadScriptText(argv[1], text, readError)) {
    std::fprintf(stderr, "cuprex-replay: %s\n", readError.c_str());
    return kReplayScriptError;
  }
  static ReplayScript script;
  ReplayError error;
  if (!ParseReplayScript(text, script, error)) {
    std::fprintf(stderr, "cuprex-replay: line %d: %s\n", error.lineNumber, error.message.c_str());
    return kReplayScriptError;
  }
  // The script is read first: a relative SCRIPT names a file of the directory
  // the driver was started in.
  const std::string startFile = argc == 3 ? EnterDirectoryOf(argv[2]) : std::string();
  InstallHeadlessBackend(script);
  HeadlessEndOnSignals();
  const int status = RunCuprex(startFile);
  // A signal ended the script early, as it ends the window's input.
  if (HeadlessUnreadLines() > 0 && !HeadlessEndedBySignal()) {
    std::fprintf(stderr, "cuprex-replay: note: the program ended before line %d was read\n",
                 HeadlessNextLineNumber());
  }
  return status;
}
