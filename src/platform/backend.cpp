#include "platform/backend.h"

namespace {

const Backend* installed = nullptr;
// True once the main-loop pass has made its one key test; every later test
// until the next BeginPass comes from a dialog. Key tests before the first
// pass (start-up) count as dialog polls too.
bool mainPollDone = true;
bool closed = false;

}  // namespace

void InstallBackend(const Backend* backend) {
  installed = backend;
  mainPollDone = true;
  closed = false;
}

void BackendClose() {
  if (installed != nullptr && installed->close != nullptr && !closed) {
    closed = true;
    installed->close();
  }
}

bool BackendNextPollInDialog() { return mainPollDone; }

void BackendKeyTest(bool keyboardEmpty) {
  const bool inDialog = mainPollDone;
  mainPollDone = true;
  if (keyboardEmpty && installed != nullptr && installed->pollInput != nullptr) {
    installed->pollInput(inDialog);
  }
}

void BackendMouseWarped(int x, int y) {
  if (installed != nullptr && installed->mouseWarped != nullptr) installed->mouseWarped(x, y);
}

void BackendMouseVisibility(bool visible) {
  if (installed != nullptr && installed->mouseVisibility != nullptr) {
    installed->mouseVisibility(visible);
  }
}

void BackendBeginPass() {
  if (installed != nullptr && installed->beginPass != nullptr) installed->beginPass();
  mainPollDone = false;
}

bool BackendMilliseconds(std::uint64_t& milliseconds) {
  if (installed == nullptr || installed->milliseconds == nullptr) return false;
  milliseconds = installed->milliseconds();
  return true;
}

void BackendBusyPoll() {
  if (installed != nullptr && installed->busyPoll != nullptr) installed->busyPoll();
}
