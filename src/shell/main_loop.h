#pragma once
// Start-up, the main loop and shutdown.

#include <string_view>

// The whole program after the backend is installed; returns the exit code.
// A start file (a name in the current directory) is loaded after start-up
// as the chooser loads one.
int RunCuprex(std::string_view startFile = {});
void StartUp();
// One pass of the main loop; false once the loop has ended.
bool MainLoopPass();
void Shutdown();
