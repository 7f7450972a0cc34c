// Stops the program when it cannot go on.

#include "platform/fatal.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/translation.h"

namespace {

void (*fatalHooks[kMaxFatalHooks])() = {};  // clean-up to run, in the order added
int fatalHookCount = 0;                     // entries used in fatalHooks
bool stopping = false;                      // FatalStop is already running
std::string_view firstReason;               // what stopped the program first
int firstCode = 0;                          // and its code
void* reserve = nullptr;                    // the mapping held for the hooks, or null
std::size_t reserveBytes = 0;               // its size
bool endAtOnce = false;                     // a job's process: a failure just ends it

void ReleaseReserve() {
#ifndef __wasi__
  if (reserve != nullptr) (void)munmap(reserve, reserveBytes);
#endif
  reserve = nullptr;
  reserveBytes = 0;
}

[[noreturn]] void Report(std::string_view reason, int code) {
  std::fflush(stdout);
  // Nothing allocated on the way out: the heap may be what failed.
  const std::string_view text = Tr(reason);
  const std::string_view codeWord = Tr("kod");
  std::fprintf(stderr, "cuprex: %.*s (%.*s %d)\n", static_cast<int>(text.size()), text.data(),
               static_cast<int>(codeWord.size()), codeWord.data(), code);
  std::fflush(stderr);
  // _Exit: FatalStop may be reached from an exit handler (the final flush of
  // the text screen), where exit may not be called again.
  std::_Exit(1);
}

}  // namespace

void AddFatalHook(void (*hook)()) {
  for (int i = 0; i < fatalHookCount; ++i) {
    if (fatalHooks[i] == hook) return;
  }
  if (fatalHookCount < kMaxFatalHooks) fatalHooks[fatalHookCount++] = hook;
}

void FailuresEndThisProcessAtOnce() { endAtOnce = true; }

[[noreturn]] void FatalStop(std::string_view reason, int code) {
  if (endAtOnce) _exit(1);
  // A failure while stopping (say the text screen cannot be flushed) is
  // reported as the first failure; it is that one that the user must see.
  if (stopping) Report(firstReason, firstCode);
  stopping = true;
  firstReason = reason;
  firstCode = code;
  signal(SIGPIPE, SIG_IGN);
  ReleaseReserve();
  BackendClose();
  for (int i = 0; i < fatalHookCount; ++i) fatalHooks[i]();
  CloseGraph();
  Report(reason, code);
}

namespace {

void OutOfMemory() { FatalStop(N_("Nedostatek pameti"), 203); }

}  // namespace

void InstallOutOfMemoryStop() {
  std::set_new_handler(OutOfMemory);
  if (reserve == nullptr) (void)ReserveFatalMemory(kFatalReserveBytes);
}

bool ReserveFatalMemory(std::size_t bytes) {
  ReleaseReserve();
  if (bytes == 0) return true;
#ifdef __wasi__
  // A page's memory only grows: no mapping could be given back to it.
  return false;
#endif
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  reserve = mapped;
  reserveBytes = bytes;
  return true;
}
