/*
 * Derives the picture's frame from the extents of what is drawn, and its colours from the shared
 * palette.
 */
#include "export/picture.h"

#include "platform/graphics.h"

namespace {

constexpr std::int64_t kMicrometreNm = 1000;

std::int64_t FloorToMicrometre(std::int64_t nm) {
  // The remainder takes the sign of nm, so a negative one is lifted first: -1500 gives -500, then
  // 500, and the result is -2000, not -1000.
  const std::int64_t rest = nm % kMicrometreNm;
  return nm - (rest < 0 ? rest + kMicrometreNm : rest);
}

std::int64_t CeilToMicrometre(std::int64_t nm) { return -FloorToMicrometre(-nm); }

}  // namespace

// The edges lie on whole micrometres, the SVG's resolution, so that its size
// and the PNG's are the same length.
PictureFrame FrameOf(const ExportBoard& board, const ExportOptions& options) {
  const NmBox drawn = DrawnExtents(board, options);
  // All four edges round outwards, so the margin can grow by under a micrometre but never shrink.
  const std::int64_t left = FloorToMicrometre(drawn.left - kPictureMarginNm);
  const std::int64_t bottom = FloorToMicrometre(drawn.bottom - kPictureMarginNm);
  const std::int64_t right = CeilToMicrometre(drawn.right + kPictureMarginNm);
  const std::int64_t top = CeilToMicrometre(drawn.top + kPictureMarginNm);
  return {left, top, right - left, top - bottom};
}

Rgb PaletteColour(int index) {
  // The mask wraps an index into 0..15: 17 reads entry 1.
  const std::uint8_t* rgb = kPalette[index & 15];
  return {rgb[0], rgb[1], rgb[2]};
}

Rgb BackgroundColour(const ExportOptions& options) { return PaletteColour(options.light ? 15 : 0); }
