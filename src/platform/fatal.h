#pragma once
// Stops the program when it cannot go on: closes the window, prints one line
// naming the reason and the code to standard error, exits non-zero.

#include <string_view>

[[noreturn]] void FatalStop(std::string_view reason, int code);

// Clean-up run by FatalStop after the backend's window is closed and before
// the reason is printed, in the order added (the text screen flushes what it
// holds, for one). At most kMaxFatalHooks; adding one twice adds it once.
inline constexpr int kMaxFatalHooks = 8;
void AddFatalHook(void (*hook)());

// Makes a failed allocation anywhere (strings, lists, the window's buffers)
// stop the program through FatalStop, with its one line, instead of ending
// it with an uncaught exception.
void InstallOutOfMemoryStop();
