#include "platform/sdl/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler previousHandler = nullptr;  // Xlib's own: prints and exits

// SDL's X11 driver wakes its own event wait by sending its window a message
// through a second connection. Sent just before the window is destroyed (a
// key that quits arrives during a wait), the message can reach a busy
// server after the window is gone: the server answers BadWindow, Xlib reads
// that answer when SDL closes the connection, and its handler would end the
// program with status 1 after its report.
int IgnoreLateWakeUp(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void GuardX11Errors() { previousHandler = XSetErrorHandler(IgnoreLateWakeUp); }
