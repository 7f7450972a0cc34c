#pragma once
// The window title on X11, where SDL passes it through the C library's
// character set: in the C locale that a program starts in, the UTF-8 title
// ("cuprex – NAME") would reach the window manager mangled or not at all.

#include <SDL.h>

// Sets _NET_WM_NAME to the UTF-8 title and WM_NAME, for the tools that read
// only that, to its ASCII form (the dash as "-"). Nothing when the window is
// not an X11 one.
void SetX11WindowTitle(SDL_Window* window, const char* title);
