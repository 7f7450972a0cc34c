#pragma once
// The board as a picture, the same for the SVG and the PNG: the screen's
// colour rules without the mouse (the newest connection light red, those of
// the marked net brown, the rest light grey; outlines of the current group
// light cyan, others blue, dashed; pads green, or light magenta for a point
// that E marked and that still has one connection). No grid, centre cross
// or frame: those belong to the view, not to the board.
//
// Layers from the bottom: background, outlines (silkscreen width), tracks
// (track width, round ends), pads (pad diameter), holes (drill diameter, in
// the background colour). Tracks of one colour that follow each other in the
// list make one shape (one path of the SVG), and so do pads of one colour and
// all the holes; every outline edge is a shape of its own, its dashes
// starting at its first vertex. Coordinates are nanometres from the
// picture's top-left corner, x to the right and y downwards as on the screen.

#include <cstdint>

#include "export/board_geometry.h"
#include "export/export_settings.h"

// Room around what is drawn.
inline constexpr std::int64_t kPictureMarginNm = 1'000'000;
// The screen dashes outlines five pixels on, three off; the picture does the
// same at a tenth of a millimetre a pixel, each edge starting with a dash.
inline constexpr std::int64_t kDashNm = 500'000;
inline constexpr std::int64_t kGapNm = 300'000;

struct PictureFrame {
  std::int64_t leftNm;  // board x at the left edge
  std::int64_t topNm;   // board y (upwards) at the top edge
  std::int64_t widthNm;
  std::int64_t heightNm;
};

struct Rgb {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  bool operator==(const Rgb&) const = default;
};

// What is drawn and the margin around it.
PictureFrame FrameOf(const ExportBoard& board, const ExportOptions& options);

inline std::int64_t PictureX(const PictureFrame& frame, NmPoint at) { return at.x - frame.leftNm; }
inline std::int64_t PictureY(const PictureFrame& frame, NmPoint at) { return frame.topNm - at.y; }

Rgb PaletteColour(int index);
// Black, or white with --light.
Rgb BackgroundColour(const ExportOptions& options);
