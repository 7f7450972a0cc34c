#pragma once
// A band of a picture being drawn, and the shapes drawn onto it, in one of
// two ways.
//
// Smoothed (the exported PNG): RGB, each shape composed with its edges
// smoothed by the share of each pixel that it covers. Shapes are composed
// one by one, except within a run: the elements of one SVG path, which make
// one shape together, so that where they overlap their smoothed edges are
// not composed twice. A run keeps each pixel's largest coverage, as a level
// of 255, until it ends. Every pixel's value depends only on the shapes that
// reach it and their order, so a picture drawn in bands is the picture drawn
// whole.
//
// Taken (the copper view): a colour number a pixel. The shapes are drawn
// from the topmost down, and a pixel takes the colour and the owner of the
// first shape that covers at least half of it, that is whose level there
// (the level a smoothed run keeps for that shape) is kTakenLevel or more.
// So each pixel shows the last shape, in drawing order, that covers at
// least half of it, as the smoothed picture of that shape alone would show
// it nearer the shape's colour than the background's. Once a pixel is taken
// nothing below it is worked out there.
//
// Colours are the palette's numbers (platform/graphics.h); the smoothed way
// draws them in the palette's RGB.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/disc_stamps.h"
#include "raster/pixel_coverage.h"

// Half of 255, rounded up: a shape covering at least half of a pixel.
inline constexpr std::uint8_t kTakenLevel = 128;

enum class CanvasWay : std::uint8_t { Smoothed, Taken };

// The columns a shape being drawn touched in one row of tiles.
struct TileSpan {
  int first = 1 << 30;
  int last = -1;
};

// Bands are drawn on several threads at once, each on a canvas of its own:
// whole cache lines apart, so that none writes on a line that another reads.
struct alignas(64) Canvas {
  CanvasWay way = CanvasWay::Smoothed;
  int width = 0;                          // of the picture
  int top = 0;                            // the band's first row in the picture
  int rows = 0;                           // the band's rows
  std::vector<std::uint8_t> rgb;          // Smoothed: the band, row-major, 3 bytes a pixel
  std::vector<std::uint8_t> colours;      // Taken: a colour number a pixel, row-major
  std::vector<std::uint32_t> owners;      // Taken: the owner of the shape that took it
  std::uint32_t owner = 0;                // Taken: the owner of the shapes drawn now
  std::size_t untaken = 0;                // Taken: pixels that no shape has taken
  bool inRun = false;                     // always, while Taken
  std::uint8_t runColour = 0;             // Taken: the colour of the shape drawn now
  std::uint32_t run = 0;                  // which run, while inRun
  std::vector<std::uint8_t> runCoverage;  // per pixel of the band, 0..255; Taken: 255 taken
  std::vector<std::uint32_t> touched;     // pixels with coverage in the run
  std::vector<std::uint8_t> tileFull;     // per tile: each pixel covered whole in the run
  std::vector<std::uint32_t> fullTiles;   // the tiles so marked, cleared when the run ends
  std::vector<std::uint8_t> tileUntaken;  // Taken: per tile, its pixels not taken yet
  std::vector<TileSpan> spans;            // per row of tiles, for the shape being drawn
  int tilesAcross = 0;
  std::vector<DiscStamps> stamps;  // one set for each radius of stamped discs

  std::size_t Pixel(int row, int column) const {
    return static_cast<std::size_t>(row - top) * width + column;
  }
};

// Starts a smoothed band: rows top.. of the picture, all in the background
// colour.
void BeginBand(Canvas& canvas, int top, int rows, std::uint8_t background);
// Starts a taken picture of the size given, nothing taken.
void BeginTaking(Canvas& canvas, int width, int top, int rows);

// A run of the given number; the one open before it ends first (smoothed).
void ContinueRun(Canvas& canvas, std::uint32_t run, std::uint8_t colour);
void EndRun(Canvas& canvas);

// A stroke of half width h with round ends (a disc where a and b coincide).
void DrawCapsule(Canvas& canvas, Vec a, Vec b, double h, std::uint8_t colour);
// An outline's edge: dashes `dash` long with gaps `gap` long, in pixels,
// from a towards b (smoothed).
void DrawDashedLine(Canvas& canvas, Vec a, Vec b, double h, double dash, double gap,
                    std::uint8_t colour);
// Taken: the pixels whose centres lie within half a pixel of the circle
// (a thin outline), and one pixel given by its place in the picture.
void TakeCircle(Canvas& canvas, Vec centre, double radius, std::uint8_t colour);
void TakePixel(Canvas& canvas, int row, int column, std::uint8_t colour);
