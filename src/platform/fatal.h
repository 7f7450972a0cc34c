#pragma once
// Stops the program when it cannot go on: closes the window, prints one line
// naming the reason and the code to standard error, exits non-zero.

#include <string_view>

[[noreturn]] void FatalStop(std::string_view reason, int code);
