#include "platform/headless_backend.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/recovery_store.h"
#include "platform/screenshot.h"
#include "platform/text_screen.h"

namespace {

const ReplayScript* script = nullptr;
std::size_t nextLine = 0;                // index of the next command to read
long long passBudget = 0;                // main-loop passes granted by the last `pass`
long long dialogBudget = 0;              // empty dialog polls granted by the last `pass`
volatile sig_atomic_t endRequested = 0;  // SIGTERM, SIGHUP or SIGINT came

void RequestEnd(int) { endRequested = 1; }

[[noreturn]] void Stop(int status, int lineNumber, const std::string& message) {
  // A recovery copy being written beside the program lands before it ends,
  // so that what a script leaves behind does not depend on timing.
  CollectBeside(true);
  TextFlush();
  std::fflush(stdout);
  if (lineNumber > 0) {
    std::fprintf(stderr, "cuprex-replay: line %d: %s\n", lineNumber, message.c_str());
  } else {
    std::fprintf(stderr, "cuprex-replay: %s\n", message.c_str());
  }
  std::exit(status);
}

[[noreturn]] void ScriptEnded(const char* waiting) {
  Stop(kReplayScriptEnded, 0, std::string("the script ended while ") + waiting);
}

// Carries out one command; returns the pass count for a `pass` line, else 0.
int Execute(const ReplayLine& line) {
  switch (line.op) {
    case ReplayOp::Move:
      MouseQueueMove(line.x, line.y);
      return 0;
    case ReplayOp::Press:
    case ReplayOp::Release:
      MouseQueueButton(line.button, line.op == ReplayOp::Press);
      return 0;
    case ReplayOp::Wheel:
      MouseQueueWheel(line.notch);
      return 0;
    case ReplayOp::Keys:
      for (std::uint8_t byte : line.keys) KeyboardPush(byte);
      return 0;
    case ReplayOp::Pass:
      return line.count;
    case ReplayOp::Wait:
      ClockAdvance(static_cast<std::uint64_t>(line.milliseconds));
      return 0;
    case ReplayOp::Shot: {
      std::string error;
      if (!WriteScreenshot(line.path, &error) && endRequested == 0) {
        Stop(kReplayScriptError, line.lineNumber, "shot " + line.path + ": " + error);
      }
      return 0;
    }
  }
  return 0;
}

// Reads up to and including the next `pass` line; its count, or -1 at the
// end. After a signal no line is read: one pass, in which the quit keys come.
int ReadUntilPass(bool stopAtKey) {
  while (endRequested == 0 && nextLine < script->lines.size()) {
    const ReplayLine& line = script->lines[nextLine++];
    const int count = Execute(line);
    if (count > 0) return count;
    if (stopAtKey && line.op == ReplayOp::Keys) return 0;
  }
  return endRequested != 0 ? 1 : -1;
}

void HeadlessBeginPass() {
  // A copy being written beside the program has landed, and its result is
  // known, before the next pass: what a script shows does not depend on timing.
  CollectBeside(true);
  if (endRequested != 0) return;
  if (passBudget == 0) {
    const int count = ReadUntilPass(false);
    if (count < 0) ScriptEnded("the main loop waited for its next pass");
    passBudget = count;
  }
  --passBudget;
  dialogBudget = 0;  // a dialog's `pass N` ends with the dialog
}

void HeadlessPollInput(bool inDialog) {
  if (endRequested != 0) {
    if (KeyboardEmpty()) KeyboardPushQuit(inDialog);
    return;
  }
  // The main loop's own key test only reports: its lines were read before the pass.
  if (!inDialog) return;
  if (dialogBudget > 0) {
    --dialogBudget;
    return;
  }
  const int count = ReadUntilPass(true);
  if (count > 0) {
    dialogBudget = count - 1;  // this poll is the first of them
  } else if (count < 0 && KeyboardEmpty()) {
    ScriptEnded("a dialog waited for a key");
  }
}

// Long work reads lines only where the script says that time passes in it:
// at a `wait`, then the lines after it up to and including a key, or up to
// the next `wait` or `pass`. Other scripts run as if the work were instant.
void HeadlessBusyPoll() {
  if (endRequested != 0) {
    if (KeyboardEmpty()) KeyboardPushQuit(true);  // long work takes Esc as a request to stop
    return;
  }
  const std::vector<ReplayLine>& lines = script->lines;
  if (nextLine >= lines.size() || lines[nextLine].op != ReplayOp::Wait) return;
  Execute(lines[nextLine++]);
  while (nextLine < lines.size()) {
    const ReplayLine& line = lines[nextLine];
    if (line.op == ReplayOp::Wait || line.op == ReplayOp::Pass) return;
    ++nextLine;
    Execute(line);
    if (line.op == ReplayOp::Keys) return;
  }
}

const Backend kHeadlessBackend = {
    HeadlessBeginPass, HeadlessPollInput, nullptr, nullptr, nullptr, nullptr, HeadlessBusyPoll,
};

}  // namespace

void InstallHeadlessBackend(const ReplayScript& replayScript) {
  script = &replayScript;
  nextLine = 0;
  passBudget = 0;
  dialogBudget = 0;
  ClockReset();
  InstallBackend(&kHeadlessBackend);
}

void HeadlessEndOnSignals() {
  struct sigaction end {};
  end.sa_handler = RequestEnd;
  sigemptyset(&end.sa_mask);
  // No SA_RESTART: a shot blocked on a FIFO that nobody reads gives way.
  end.sa_flags = 0;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &end, nullptr);
}

bool HeadlessEndedBySignal() { return endRequested != 0; }

int HeadlessUnreadLines() {
  int unread = 0;
  if (script == nullptr) return 0;
  for (std::size_t i = nextLine; i < script->lines.size(); ++i) {
    if (script->lines[i].op != ReplayOp::Pass) ++unread;
  }
  return unread;
}

int HeadlessNextLineNumber() {
  if (script == nullptr) return 0;
  for (std::size_t i = nextLine; i < script->lines.size(); ++i) {
    if (script->lines[i].op != ReplayOp::Pass) return script->lines[i].lineNumber;
  }
  return 0;
}
