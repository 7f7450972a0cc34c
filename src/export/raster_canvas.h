#pragma once
// One band of the picture being drawn, and the shapes drawn onto it. Shapes
// are composed onto the band one by one, except within a run: the elements
// of one SVG path, which make one shape together, so that where they
// overlap their smoothed edges are not composed twice. A run keeps each
// pixel's largest coverage until it ends. Every pixel's value depends only
// on the shapes that reach it and their order, so a picture drawn in bands
// is the picture drawn whole.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/disc_stamps.h"
#include "export/picture.h"
#include "export/pixel_coverage.h"

// The columns a shape being drawn touched in one row of tiles.
struct TileSpan {
  int first = 1 << 30;
  int last = -1;
};

struct Canvas {
  int width = 0;                  // of the picture
  int top = 0;                    // the band's first row in the picture, a multiple of 8
  int rows = 0;                   // the band's rows
  std::vector<std::uint8_t> rgb;  // the band, row-major, 3 bytes a pixel
  PictureFrame frame{};
  double pixelsPerNm = 0;
  bool inRun = false;
  Rgb runColour{};
  std::uint32_t run = 0;                  // which run, while inRun
  std::vector<std::uint8_t> runCoverage;  // per pixel of the band, 0..255
  std::vector<std::uint32_t> touched;     // pixels with coverage in the run
  std::vector<std::uint8_t> tileFull;     // per tile: each pixel covered whole in the run
  std::vector<std::uint32_t> fullTiles;   // the tiles so marked, cleared when the run ends
  std::vector<TileSpan> spans;            // per row of tiles, for the shape being drawn
  int tilesAcross = 0;
  std::vector<DiscStamps> stamps;  // one set for each radius of stamped discs

  Vec At(NmPoint p) const {
    return {static_cast<double>(PictureX(frame, p)) * pixelsPerNm,
            static_cast<double>(PictureY(frame, p)) * pixelsPerNm};
  }
  double Length(std::int64_t nm) const { return static_cast<double>(nm) * pixelsPerNm; }
  std::size_t Pixel(int row, int column) const {
    return static_cast<std::size_t>(row - top) * width + column;
  }
};

// Starts a band: rows top.. of the picture, all in the background colour.
void BeginBand(Canvas& canvas, int top, int rows, Rgb background);

// A run of the given number; the one open before it ends first.
void ContinueRun(Canvas& canvas, std::uint32_t run, Rgb colour);
void EndRun(Canvas& canvas);

// A stroke of half width h with round ends (a disc where a and b coincide).
void DrawCapsule(Canvas& canvas, Vec a, Vec b, double h, Rgb colour);
// An outline's edge: dashes of the picture's length from a towards b.
void DrawDashedLine(Canvas& canvas, Vec a, Vec b, double h, Rgb colour);
