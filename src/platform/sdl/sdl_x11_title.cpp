/*
 * Writes the window's title properties straight to the X server, once as UTF-8 and once as ASCII,
 * using the display and window handles that SDL reports.
 */
#include "platform/sdl/sdl_x11_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>

namespace {

// ASCII as it is; the en dash as "-"; any other character as "?".
std::string AsciiForm(const char* utf8) {
  // The en dash takes three bytes, so 2 are skipped here and the loop skips the third: "a – é"
  // becomes "a - ?".
  std::string text;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else if (std::strncmp(p, "\u2013", 3) == 0) {
      text += '-';
      p += 2;
    } else if ((byte & 0xC0) != 0x80) {
      text += '?';  // the first byte of a character; the rest are skipped
    }
  }
  return text;
}

}  // namespace

void SetX11WindowTitle(SDL_Window* window, const char* title) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn the layout of the struct, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  XChangeProperty(display, xwindow, netName, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title),
                  static_cast<int>(std::strlen(title)));
  const std::string ascii = AsciiForm(title);
  XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(ascii.data()),
                  static_cast<int>(ascii.size()));
  // Xlib only queues the changes; without the flush they could wait there until later traffic.
  XFlush(display);
}
