#pragma once
// The board's picture (picture.h) rasterised at the chosen resolution, with
// edges smoothed by the share of each pixel that a shape covers, and
// written as a PNG. It is drawn in bands of rows, each holding only the
// shapes that reach into it, so that memory stays bounded whatever the
// picture's size and empty stretches of a spread board cost little.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_progress.h"
#include "export/export_settings.h"

// Pictures stay below this many pixels.
inline constexpr std::int64_t kMaxPicturePixels = 64'000'000;

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major from the top, 3 bytes a pixel
};

// Pixels for a length of the picture at the resolution, rounded up (the
// whole picture is shown), at least 1.
std::int64_t PixelLength(std::int64_t nm, int dpi);

// What becomes of the bands. Several are drawn at once, each in a slot
// (0..PictureBandSlots()-1) that it holds until it is taken. `keep` runs on
// the thread that drew the band, beside other bands' in other slots, with
// `rows` rows of the picture's width from row `top`, 3 bytes a pixel;
// `take` runs on the caller's thread in the order of the bands, and false
// from it stops the drawing.
struct BandSink {
  std::function<void(int slot, const std::uint8_t* rgb, int top, int rows)> keep;
  std::function<bool(int slot, int top, int rows)> take;
};

// How many bands are under way at once, at most.
int PictureBandSlots();

// The picture's size in pixels; false, with the reason, for one beyond
// kMaxPicturePixels.
bool PictureSize(const ExportBoard& board, const ExportOptions& options, int& width, int& height,
                 std::string& reason);

// Draws the picture band by band, `bandRows` rows at a time (a multiple of
// 8; 0 for bands of about a million pixels). False when the picture is too
// large (with the reason) or the sink stopped it.
bool DrawPictureInBands(const ExportBoard& board, const ExportOptions& options, int bandRows,
                        const BandSink& sink, std::string& reason);

// The whole picture in memory, drawn as DrawPictureInBands draws it.
bool RasterisePicture(const ExportBoard& board, const ExportOptions& options, int bandRows,
                      Raster& raster, std::string& reason);

// Draws and writes the file (atomically, or in place for a device, a FIFO
// or "-"), a band at a time, telling progress the rows done; false with
// the reason, the target left as it was.
bool WritePngPicture(const ExportBoard& board, const ExportOptions& options,
                     const std::string& path, ExportProgress& progress, std::string& reason);
