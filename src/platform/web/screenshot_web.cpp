// Print Screen in the page: the screen through the palette into the page's
// own PNG writer, under the first free cuprex-NNN.png of the board directory.
// The page is the only writer of its directory, so a name that is free when
// looked at is still free when written.

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/screenshot.h"
#include "platform/text_file.h"
#include "platform/web/png_bytes.h"

int WriteNumberedScreenshot(std::string& name) {
  constexpr int kLastNumber = 999999;
  constexpr std::size_t kPixels = std::size_t{kScreenWidth} * kScreenHeight;
  std::vector<std::uint8_t> rgb(kPixels * 3);
  const std::uint8_t* pixels = ScreenPixels();
  for (std::size_t i = 0; i < kPixels; ++i) std::memcpy(&rgb[i * 3], kPalette[pixels[i] & 15], 3);
  for (int number = 1; number <= kLastNumber; ++number) {
    char text[32];
    std::snprintf(text, sizeof text, "cuprex-%03d.png", number);
    name = text;
    if (access(name.c_str(), F_OK) == 0) continue;
    if (errno != ENOENT) return errno;
    return WriteFileAtomically(name, PngBytes(kScreenWidth, kScreenHeight, rgb.data()));
  }
  return EEXIST;
}
