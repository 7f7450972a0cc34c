#pragma once
// Stops the program when it cannot go on: closes the window, prints one line
// naming the reason and the code to standard error, exits non-zero.

#include <cstddef>
#include <string_view>

[[noreturn]] void FatalStop(std::string_view reason, int code);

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
