#pragma once
// The window's icon: the application icon of the desktop entry.

#include <SDL.h>

// Gives the window the icon; a window without one is no failure.
void SetSdlWindowIcon(SDL_Window* window);
