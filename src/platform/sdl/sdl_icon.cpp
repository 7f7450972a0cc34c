#include "platform/sdl/sdl_icon.h"

#include <cstdint>

#include "platform/graphics.h"
#include "platform/sdl/sdl_icon_art.h"

namespace {

std::uint32_t PixelOf(char cell) {
  int index = -1;
  if (cell >= '0' && cell <= '9') index = cell - '0';
  if (cell >= 'A' && cell <= 'F') index = cell - 'A' + 10;
  if (index < 0) return 0;  // clear
  return 0xFF000000u | (std::uint32_t{kPalette[index][0]} << 16) |
         (std::uint32_t{kPalette[index][1]} << 8) | kPalette[index][2];
}

}  // namespace

void SetSdlWindowIcon(SDL_Window* window) {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  if (SDL_LockSurface(icon) == 0) {
    for (int y = 0; y < kIconSize; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                   y * icon->pitch);
      for (int x = 0; x < kIconSize; ++x) row[x] = PixelOf(kIconArt[y][x]);
    }
    SDL_UnlockSurface(icon);
    SDL_SetWindowIcon(window, icon);
  }
  SDL_FreeSurface(icon);
}
