#pragma once
// The headless backend: a fixed screen and input from a replay script.
//
// Lines are read only when the program asks: before a main-loop pass whose
// budget is used up, up to and including the next `pass`; when a dialog
// polls an empty keyboard, until a key is queued or a `pass` is met (then N
// polls with no key). Keys or moves after the last `pass` give no pass of
// their own: the program waiting for that pass ends the run with status 3.
// Long work (a load) reads lines only at a `wait` (see HeadlessBusyPoll).
// The clock is virtual: it starts at 0 and only `wait` lines move it.

#include "platform/replay_script.h"

// Exit statuses of the replay driver beside the program's own.
inline constexpr int kReplayScriptError = 2;
inline constexpr int kReplayScriptEnded = 3;

// Installs the backend that feeds the script to the program. The script
// must outlive the run.
void InstallHeadlessBackend(const ReplayScript& script);
// From now on SIGTERM, SIGHUP and SIGINT end the program as they end it in
// the window: no further line is read, a dialog gets Esc, the main loop
// Alt+X, so the program ends as Alt+X ends it (recovery copies, report,
// status 0). A shot that the signal interrupts is dropped.
void HeadlessEndOnSignals();
// Whether such a signal has come.
bool HeadlessEndedBySignal();
// Commands other than `pass` that the program ended before reading: a
// trailing `pass` after the quit is harmless, an unread key or shot is not.
int HeadlessUnreadLines();
// The line number of the first of them, 0 when there is none.
int HeadlessNextLineNumber();
