#pragma once
// The board's picture (picture.h) rasterised at the chosen resolution, with
// edges smoothed by the share of each pixel that a shape covers, and
// written as a PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_options.h"

// Pictures stay below this many pixels (3 bytes each in memory).
inline constexpr std::int64_t kMaxPicturePixels = 64'000'000;

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major from the top, 3 bytes a pixel
};

// Pixels for a length of the picture at the resolution, rounded up (the
// whole picture is shown), at least 1.
std::int64_t PixelLength(std::int64_t nm, int dpi);

// False, with the reason, for a picture beyond kMaxPicturePixels.
bool RasterisePicture(const ExportBoard& board, const ExportOptions& options, Raster& raster,
                      std::string& reason);

// Rasterises and writes the file atomically; false with the reason.
bool WritePngPicture(const ExportBoard& board, const ExportOptions& options,
                     const std::string& path, std::string& reason);
