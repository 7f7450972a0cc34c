#pragma once
// Stops the program when it cannot go on: closes the window, prints one line
// naming the reason and the code to standard error, exits non-zero.

#include <string_view>

[[noreturn]] void FatalStop(std::string_view reason, int code);

// Extra clean-up run by FatalStop after the backend's window is closed and
// before the reason is printed; nullptr removes it.
void SetFatalHook(void (*hook)());

// Makes a failed allocation anywhere (strings, lists, the window's buffers)
// stop the program through FatalStop, with its one line, instead of ending
// it with an uncaught exception.
void InstallOutOfMemoryStop();
