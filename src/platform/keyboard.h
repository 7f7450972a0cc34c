#pragma once
// The keyboard: a FIFO of bytes as a PC BIOS delivers them (a printable key
// is its ASCII code, an extended key is 0 followed by its scan code).

#include <cstdint>

// True when a key is waiting; never waits. This is also where the program
// yields to the platform (events, showing the screen, sleeping when idle).
// A key test of a dialog (any but the main loop's one per pass) also applies
// every queued mouse event at once (MouseApplyAllQueued).
bool KeyPressed();
// The next byte; 0 when the buffer is empty.
std::uint8_t ReadKey();

// Backend side.
void KeyboardPush(std::uint8_t byte);
// Ends the program as Alt+X does, for a request from outside (the window
// closed, SIGTERM): a dialog polling gets Esc, so that every open dialog is
// left as Esc would leave it, the main loop Alt+X.
void KeyboardPushQuit(bool inDialog);
bool KeyboardEmpty();
void KeyboardClear();
