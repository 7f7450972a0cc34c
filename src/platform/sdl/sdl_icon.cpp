/*
 * Fills a temporary 32-bit ARGB surface from the icon art and lends it to SDL; if creating or
 * locking it fails, the window is left as it was.
 */
#include "platform/sdl/sdl_icon.h"

#include <cstdint>

#include "platform/sdl/sdl_icon_art.h"

void SetSdlWindowIcon(SDL_Window* window) {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  if (SDL_LockSurface(icon) == 0) {
    for (int y = 0; y < kIconSize; ++y) {
      // The pitch counts bytes and may exceed the pixels' width, so rows are stepped in bytes.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                   y * icon->pitch);
      for (int x = 0; x < kIconSize; ++x) row[x] = kIconArt[y * kIconSize + x];
    }
    SDL_UnlockSurface(icon);
    SDL_SetWindowIcon(window, icon);
  }
  SDL_FreeSurface(icon);
}
