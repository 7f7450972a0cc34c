#pragma once
// The SDL2 window backend: a 640 x 480 screen integer-scaled in a window
// titled "cuprex", the keyboard and mouse mapped to BIOS keys and driver
// state, and pacing that sleeps while the editor is idle.

#include <string>

// Opens the window and installs the backend; false with the reason when no
// window can be opened.
bool OpenSdlBackend(std::string& error);
// Closes the window; safe to call twice.
void CloseSdlBackend();
