#include "platform/sdl/sdl_x11_errors.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would break its templates.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

int handedOn = 0;  // errors that reached the handler GuardX11Errors replaced

int CountHandedOn(Display*, XErrorEvent*) {
  ++handedOn;
  return 0;
}

// Only BadWindow of a SendEvent passes; every other error goes to the
// handler that was there before, as SDL's own handler sends it there too.
TEST(SdlX11Errors, OnlyALateWakeUpPasses) {
  XSetErrorHandler(CountHandedOn);
  GuardX11Errors();
  const XErrorHandler guard = XSetErrorHandler(nullptr);
  struct Case {
    unsigned char code;
    unsigned char request;
    int handedOn;
  };
  const Case cases[] = {{BadWindow, X_SendEvent, 0},
                        {BadWindow, X_ChangeProperty, 1},
                        {BadAccess, X_SendEvent, 1},
                        {BadMatch, X_GetImage, 1}};
  for (const Case& c : cases) {
    handedOn = 0;
    XErrorEvent error{};
    error.type = 0;
    error.error_code = c.code;
    error.request_code = c.request;
    EXPECT_EQ(guard(nullptr, &error), 0);
    EXPECT_EQ(handedOn, c.handedOn) << "error " << int{c.code} << " of request " << int{c.request};
  }
}

}  // namespace
