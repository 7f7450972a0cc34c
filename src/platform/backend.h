#pragma once
// The backend behind the platform layer: the SDL window or the headless
// replay driver. The entry point installs one before it runs the program;
// with none installed (unit tests) the keyboard and the mouse only report
// what was pushed into them.

#include <cstdint>

struct Backend {
  // Start of a main-loop pass, before the queued mouse events are applied.
  void (*beginPass)();
  // A key test found the keyboard empty. inDialog is false for the one key
  // test of a main-loop pass and true for every other (modal dialogs).
  void (*pollInput)(bool inDialog);
  // SetMousePos moved the mouse to (x, y).
  void (*mouseWarped)(int x, int y);
  // The mouse cursor became visible or hidden.
  void (*mouseVisibility)(bool visible);
  // The program is about to stop on a failure: close the window first.
  void (*close)();
  // Milliseconds of a real clock. Null: the program's clock is the virtual
  // one that only ClockAdvance moves (platform/clock.h).
  std::uint64_t (*milliseconds)();
  // Long work outside the main loop (a load) asks for input without waiting
  // and without taking a key test's turn (platform/busy_poll.h).
  void (*busyPoll)();
};

// Any of the pointers may be null. nullptr uninstalls.
void InstallBackend(const Backend* backend);

// For FatalStop: closes the window (if any) before the failure is printed.
// Safe to call more than once and with no backend installed.
void BackendClose();

// Whether the key test just made comes from a modal dialog; exposed for the
// keyboard and for tests.
bool BackendNextPollInDialog();

// The start of a main-loop pass (BeginPass): the backend takes new input; the
// next key test is the main loop's.
void BackendBeginPass();

// Internal hooks used by the keyboard and the mouse. KeyPressed reports
// every key test, so that the first one after BeginPass counts as the main
// loop's; the backend is asked for input only when the keyboard is empty.
void BackendKeyTest(bool keyboardEmpty);
void BackendMouseWarped(int x, int y);
void BackendMouseVisibility(bool visible);
// The backend's clock; false when it has none.
bool BackendMilliseconds(std::uint64_t& milliseconds);
void BackendBusyPoll();
