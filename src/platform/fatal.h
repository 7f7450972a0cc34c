#pragma once
// Stops the program when it cannot go on: closes the window, prints one line
// naming the reason and the code to standard error, exits non-zero.

#include <cstddef>
#include <string_view>

[[noreturn]] void FatalStop(std::string_view reason, int code);

// For a process made from the program to do one job beside it (the
// autosave's copy): from then on a failure ends that process at once with
// status 1. The window, the hooks and the buffered output are the program's:
// closing, running or flushing them there would act twice.
void FailuresEndThisProcessAtOnce();

// Clean-up run by FatalStop after the backend's window is closed and the
// memory reserve is released, before the reason is printed, in the order
// added (the text screen flushes what it holds, for one). A hook may write
// files; one that fails into FatalStop again ends the stop there, with the
// first reason. At most kMaxFatalHooks; adding one twice adds it once.
inline constexpr int kMaxFatalHooks = 8;
void AddFatalHook(void (*hook)());

// Makes a failed allocation anywhere (strings, lists, the window's buffers)
// stop the program through FatalStop, with its one line, instead of ending
// it with an uncaught exception. Also reserves kFatalReserveBytes.
void InstallOutOfMemoryStop();

// Address space held back for the fatal hooks: mapped at start (and counted
// by the system's limits, though never touched), given back by FatalStop
// before the hooks run, so that they can allocate even when the system has
// refused memory. Enough for the writer of a board of 65,535 points.
inline constexpr std::size_t kFatalReserveBytes = std::size_t{16} << 20;
// Replaces the reserve by one of that many bytes (0: none). False when the
// system refused it; the old reserve is gone then too.
bool ReserveFatalMemory(std::size_t bytes);
