// Renders every glyph of the 8 x 8 font, and a few sample lines, to a PNG so
// the font can be looked at as a whole. Build and run from the repository root:
//   g++ -std=c++20 -Isrc tools/font/font_sheet.cpp src/platform/font8x8.cpp -lpng
//       -o /tmp/font_sheet
//   /tmp/font_sheet /tmp/font-sheet.png

#include <png.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/font8x8.h"

namespace {

constexpr int kScale = 3;
constexpr int kColumns = 16;
constexpr int kCell = 10;  // one glyph and a two-pixel gutter, before scaling
constexpr const char* kSamples[] = {
    "The quick brown fox jumps over the lazy dog.",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
    "0O o 1lI| 5S 2Z 8B 9gq 6b ,.;: ([{<>}]) `'\"",
    "Rusim cuprex: NONAME, velikost 106  Zoom: 1.00",
    "X= 1.5E+02 Y=-2.0E+01 #$%&*+-/=?@^_~ \\ pjgyq",
};

struct Image {
  int width;
  int height;
  std::vector<unsigned char> rgb;

  void Fill(int x, int y, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    for (int py = y; py < y + h && py < height; ++py) {
      for (int px = x; px < x + w && px < width; ++px) {
        unsigned char* p = &rgb[(static_cast<size_t>(py) * width + px) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
      }
    }
  }
};

void DrawGlyph(Image& image, int x, int y, int code) {
  const std::uint8_t* glyph = kFont8x8[code - kFontFirst];
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      if ((glyph[row] & (0x80 >> col)) != 0) {
        image.Fill((x + col) * kScale, (y + row) * kScale, kScale, kScale, 255, 255, 255);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "/tmp/font-sheet.png";
  const int glyphs = kFontLast - kFontFirst + 1;
  const int rows = (glyphs + kColumns - 1) / kColumns;
  const int sampleTop = rows * kCell + 4;
  const int logicalWidth = 2 + 46 * 8;
  const int logicalHeight = sampleTop + 10 * static_cast<int>(std::size(kSamples));
  Image image{logicalWidth * kScale, logicalHeight * kScale, {}};
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);

  for (int i = 0; i < glyphs; ++i) {
    const int x = 2 + (i % kColumns) * kCell;
    const int y = 2 + (i / kColumns) * kCell;
    // A dark blue cell shows where each glyph's 8 x 8 box lies.
    image.Fill(x * kScale, y * kScale, 8 * kScale, 8 * kScale, 0, 0, 90);
    DrawGlyph(image, x, y, kFontFirst + i);
  }
  for (size_t line = 0; line < std::size(kSamples); ++line) {
    std::string_view text = kSamples[line];
    for (size_t i = 0; i < text.size(); ++i) {
      DrawGlyph(image, 2 + static_cast<int>(i) * 8, sampleTop + static_cast<int>(line) * 10,
                static_cast<unsigned char>(text[i]));
    }
  }

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&png, path, 0, image.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "font_sheet: %s: %s\n", path, png.message);
    return 1;
  }
  return 0;
}
