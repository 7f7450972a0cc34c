#pragma once
// X errors that must not end the program.

// Installs, before SDL opens the display, the Xlib error handler that SDL
// keeps as the one to fall back to. It lets a late wake-up message pass
// (see the .cpp) and hands every other error on as before.
void GuardX11Errors();
