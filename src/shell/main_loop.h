#pragma once
// Start-up, the main loop and shutdown.

#include <functional>
#include <string_view>

// The whole program after the backend is installed; returns the exit code.
// A start file (a name in the current directory) is loaded after start-up
// as the chooser loads one.
int RunCuprex(std::string_view startFile = {});
// The same, with what to do once start-up has drawn the first screen.
int RunCuprexAfter(const std::function<void()>& afterStartUp);
void StartUp();
// One pass of the main loop; false once the loop has ended.
bool MainLoopPass();
void Shutdown();
