#pragma once
// Start-up, the main loop and shutdown.

// The whole program after the backend is installed; returns the exit code.
int RunCuprex();
void StartUp();
// One pass of the main loop; false once the loop has ended.
bool MainLoopPass();
void Shutdown();
