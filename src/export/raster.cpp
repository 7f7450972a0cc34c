#include "export/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "export/disc_stamps.h"
#include "export/picture.h"
#include "export/pixel_coverage.h"
#include "platform/png_file.h"

namespace {

constexpr double kNmPerInch = 25'400'000.0;

// The picture being drawn and the mapping from picture nanometres to pixels.
// Shapes are composed onto the picture one by one, except within a run: the
// elements of one SVG path, which make one shape together, so that where they
// overlap their smoothed edges are not composed twice. A run keeps each
// pixel's largest coverage until it ends.
struct Canvas {
  Raster& raster;
  PictureFrame frame;
  double pixelsPerNm;
  bool inRun = false;
  Rgb runColour{};
  std::vector<std::uint8_t> runCoverage{};  // per pixel, 0..255
  std::vector<std::uint32_t> touched{};     // pixels with coverage in the run
  std::vector<std::uint8_t> tileFull{};     // per tile: each pixel covered whole in the run
  std::vector<std::uint32_t> fullTiles{};   // the tiles so marked, cleared when the run ends
  int tilesAcross = 0;
  std::vector<DiscStamps> stamps{};  // one set for each radius of stamped discs

  Vec At(NmPoint p) const {
    return {static_cast<double>(PictureX(frame, p)) * pixelsPerNm,
            static_cast<double>(PictureY(frame, p)) * pixelsPerNm};
  }
  double Length(std::int64_t nm) const { return static_cast<double>(nm) * pixelsPerNm; }
};

void Blend(Canvas& canvas, std::size_t pixel, Rgb colour, double coverage) {
  std::uint8_t* p = &canvas.raster.rgb[pixel * 3];
  if (coverage >= 1) {
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    return;
  }
  const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) {
    p[i] = static_cast<std::uint8_t>(p[i] + (source[i] - p[i]) * coverage + 0.5);
  }
}

void Cover(Canvas& canvas, std::size_t pixel, Rgb colour, double coverage) {
  if (coverage <= 0) return;
  if (!canvas.inRun) {
    Blend(canvas, pixel, colour, coverage);
    return;
  }
  std::uint8_t& kept = canvas.runCoverage[pixel];
  const auto level = static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255 + 0.5);
  if (kept == 0 && level > 0) canvas.touched.push_back(static_cast<std::uint32_t>(pixel));
  kept = std::max(kept, level);
}

// ---- tiles covered whole -----------------------------------------------------

// A run on a board of many pads close together covers most pixels many
// times over; a shape that falls wholly on tiles already covered whole
// changes nothing and is skipped. A tile row is one 64-bit word.
constexpr int kTile = 8;

struct PixelBox {
  int left, top, right, bottom;  // inclusive, inside the picture
};

bool TileCoveredWhole(const Canvas& canvas, int tileX, int tileY) {
  const int width = canvas.raster.width;
  const int left = tileX * kTile;
  const int right = std::min(left + kTile, width);
  const int bottom = std::min((tileY + 1) * kTile, canvas.raster.height);
  for (int y = tileY * kTile; y < bottom; ++y) {
    const std::uint8_t* row = &canvas.runCoverage[static_cast<std::size_t>(y) * width];
    if (right - left == kTile) {
      std::uint64_t word = 0;
      std::memcpy(&word, row + left, sizeof word);
      if (word != ~std::uint64_t{0}) return false;
    } else if (std::any_of(row + left, row + right, [](std::uint8_t c) { return c != 255; })) {
      return false;
    }
  }
  return true;
}

// Whether the tiles under the box's columns in this row are covered whole.
bool RowCoveredWhole(const Canvas& canvas, const PixelBox& box, int row) {
  const std::uint8_t* tiles =
      &canvas.tileFull[static_cast<std::size_t>(row / kTile) * canvas.tilesAcross];
  for (int tx = box.left / kTile; tx <= box.right / kTile; ++tx) {
    if (tiles[tx] == 0) return false;
  }
  return true;
}

bool BoxCoveredWhole(const Canvas& canvas, const PixelBox& box) {
  for (int row = box.top; row <= box.bottom; row += kTile) {
    if (!RowCoveredWhole(canvas, box, row)) return false;
  }
  return RowCoveredWhole(canvas, box, box.bottom);
}

void MarkTilesCoveredWhole(Canvas& canvas, const PixelBox& box) {
  for (int ty = box.top / kTile; ty <= box.bottom / kTile; ++ty) {
    for (int tx = box.left / kTile; tx <= box.right / kTile; ++tx) {
      const std::size_t tile = static_cast<std::size_t>(ty) * canvas.tilesAcross + tx;
      if (canvas.tileFull[tile] == 0 && TileCoveredWhole(canvas, tx, ty)) {
        canvas.tileFull[tile] = 1;
        canvas.fullTiles.push_back(static_cast<std::uint32_t>(tile));
      }
    }
  }
}

// ---- runs --------------------------------------------------------------------

void BeginRun(Canvas& canvas, Rgb colour) {
  if (canvas.runCoverage.empty()) {
    const int width = canvas.raster.width, height = canvas.raster.height;
    canvas.runCoverage.assign(static_cast<std::size_t>(width) * height, 0);
    canvas.tilesAcross = (width + kTile - 1) / kTile;
    canvas.tileFull.assign(
        static_cast<std::size_t>(canvas.tilesAcross) * ((height + kTile - 1) / kTile), 0);
  }
  canvas.inRun = true;
  canvas.runColour = colour;
}

void EndRun(Canvas& canvas) {
  if (!canvas.inRun) return;
  for (std::uint32_t pixel : canvas.touched) {
    Blend(canvas, pixel, canvas.runColour, canvas.runCoverage[pixel] / 255.0);
    canvas.runCoverage[pixel] = 0;
  }
  for (std::uint32_t tile : canvas.fullTiles) canvas.tileFull[tile] = 0;
  canvas.touched.clear();
  canvas.fullTiles.clear();
  canvas.inRun = false;
}

// Runs of elements of one colour.
void Continue(Canvas& canvas, Rgb colour) {
  if (canvas.inRun && canvas.runColour == colour) return;
  EndRun(canvas);
  BeginRun(canvas, colour);
}

// ---- shapes ------------------------------------------------------------------

// The columns of a row whose centres lie within the span.
void Columns(const Canvas& canvas, const Span& span, int& first, int& last) {
  first = std::max(0, static_cast<int>(std::ceil(span.from - 0.5)));
  last = std::min(canvas.raster.width - 1, static_cast<int>(std::floor(span.to - 0.5)));
}

// The pixels that a shape spanning these picture positions may touch, or
// false when it lies outside the picture.
bool BoxOf(const Canvas& canvas, Vec topLeft, Vec bottomRight, PixelBox& box) {
  box.left = std::max(0, static_cast<int>(std::floor(topLeft.x - kPixelReach)));
  box.top = std::max(0, static_cast<int>(std::floor(topLeft.y - kPixelReach)));
  box.right =
      std::min(canvas.raster.width - 1, static_cast<int>(std::floor(bottomRight.x + kPixelReach)));
  box.bottom =
      std::min(canvas.raster.height - 1, static_cast<int>(std::floor(bottomRight.y + kPixelReach)));
  return box.left <= box.right && box.top <= box.bottom;
}

// Covers the pixels of the shape row by row: those wholly inside at once,
// the edges by the share of each pixel the shape covers.
template <typename Shape>
void FillRows(Canvas& canvas, const PixelBox& box, Rgb colour, const Shape& shape) {
  for (int row = box.top; row <= box.bottom; ++row) {
    if (canvas.inRun && RowCoveredWhole(canvas, box, row)) continue;
    const double y = row + 0.5;
    const Span edge = shape.RowSpan(y, Reach::Outer);
    if (edge.Empty()) continue;
    int first = 0, last = 0, insideFirst = 0, insideLast = -1;
    Columns(canvas, edge, first, last);
    const Span inside = shape.RowSpan(y, Reach::Inner);
    if (!inside.Empty()) Columns(canvas, inside, insideFirst, insideLast);
    const std::size_t rowStart = static_cast<std::size_t>(row) * canvas.raster.width;
    for (int column = first; column <= last; ++column) {
      const std::size_t pixel = rowStart + column;
      // Within a run a pixel covered whole stays so.
      if (canvas.inRun && canvas.runCoverage[pixel] == 255) continue;
      const bool whole = column >= insideFirst && column <= insideLast;
      Cover(canvas, pixel, colour, whole ? 1.0 : shape.Coverage({column + 0.5, y}));
    }
  }
}

// Covers the pixels of the shape, unless it falls on tiles that the run has
// covered whole already.
template <typename Shape>
void Fill(Canvas& canvas, Vec topLeft, Vec bottomRight, Rgb colour, const Shape& shape) {
  PixelBox box{};
  if (!BoxOf(canvas, topLeft, bottomRight, box)) return;
  if (canvas.inRun && BoxCoveredWhole(canvas, box)) return;
  FillRows(canvas, box, colour, shape);
  if (canvas.inRun) MarkTilesCoveredWhole(canvas, box);
}

DiscStamps& StampsOfRadius(Canvas& canvas, double radius) {
  for (DiscStamps& discs : canvas.stamps) {
    if (discs.radius == radius) return discs;
  }
  canvas.stamps.emplace_back();
  canvas.stamps.back().radius = radius;
  return canvas.stamps.back();
}

// A disc within a run, stamped: what Fill would do, at a sixteenth of a
// pixel, without working out a pixel's share twice.
void StampDisc(Canvas& canvas, Vec centre, double radius) {
  int left = 0, top = 0;
  const DiscStamp& stamp = StampFor(StampsOfRadius(canvas, radius), centre.x, centre.y, left, top);
  PixelBox box{std::max(0, left), std::max(0, top),
               std::min(canvas.raster.width - 1, left + stamp.size - 1),
               std::min(canvas.raster.height - 1, top + stamp.size - 1)};
  if (box.left > box.right || box.top > box.bottom || BoxCoveredWhole(canvas, box)) return;
  for (int row = box.top; row <= box.bottom; ++row) {
    if (RowCoveredWhole(canvas, box, row)) continue;
    const std::uint8_t* levels = &stamp.levels[static_cast<std::size_t>(row - top) * stamp.size];
    std::uint8_t* kept = &canvas.runCoverage[static_cast<std::size_t>(row) * canvas.raster.width];
    for (int column = box.left; column <= box.right; ++column) {
      const std::uint8_t level = levels[column - left];
      if (level <= kept[column]) continue;
      if (kept[column] == 0) {
        canvas.touched.push_back(static_cast<std::uint32_t>(
            static_cast<std::size_t>(row) * canvas.raster.width + column));
      }
      kept[column] = level;
    }
  }
  MarkTilesCoveredWhole(canvas, box);
}

void DrawCapsule(Canvas& canvas, Vec a, Vec b, double h, Rgb colour) {
  if (canvas.inRun && a.x == b.x && a.y == b.y && h <= kMaxStampRadius) {
    StampDisc(canvas, a, h);
    return;
  }
  Fill(canvas, Vec{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
       Vec{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, colour, MakeCapsule(a, b, h));
}

void DrawDashedLine(Canvas& canvas, Vec a, Vec b, double h, Rgb colour) {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  const double dash = canvas.Length(kDashNm);
  const double period = dash + canvas.Length(kGapNm);
  for (double start = 0; start < length; start += period) {
    const Vec from = a + d * (start / length);
    const Vec to = a + d * (std::min(start + dash, length) / length);
    Fill(canvas, Vec{std::min(from.x, to.x) - h, std::min(from.y, to.y) - h},
         Vec{std::max(from.x, to.x) + h, std::max(from.y, to.y) + h}, colour,
         MakeDash(from, to, h));
  }
}

// ---- the board ---------------------------------------------------------------

void DrawOutlines(Canvas& canvas, const ExportBoard& board, const ExportOptions& options) {
  const double h = canvas.Length(SilkscreenWidthNm(options)) / 2;
  for (const ExportOutline& outline : board.outlines) {
    const NmPoint* v = VerticesOf(board, outline);
    const Rgb colour = PaletteColour(outline.colour);
    if (outline.count == 1) DrawCapsule(canvas, canvas.At(v[0]), canvas.At(v[0]), h, colour);
    for (std::size_t i = 0; outline.count > 1 && i < outline.count; ++i) {
      DrawDashedLine(canvas, canvas.At(v[i]), canvas.At(v[(i + 1) % outline.count]), h, colour);
    }
  }
}

// A track whose every pixel its end pads cover whole, drawn later and
// opaque, cannot be seen; on a board of pads close together most are so.
bool HiddenByPads(const Canvas& canvas, const ExportTrack& t, double track, double pad) {
  if (!t.padsAtBothEnds) return false;
  const Vec d = canvas.At(t.b) - canvas.At(t.a);
  const double reach = track + kPixelReach;  // of the pixels the track touches
  const double inside = pad - kPixelReach;   // where a pad covers pixels whole
  return inside > reach && Dot(d, d) / 4 + reach * reach <= inside * inside;
}

void DrawBoard(Canvas& canvas, const ExportBoard& board, const ExportOptions& options) {
  DrawOutlines(canvas, board, options);
  const double track = canvas.Length(options.trackNm) / 2;
  const double pad = canvas.Length(options.padNm) / 2;
  for (const ExportTrack& t : board.tracks) {
    if (HiddenByPads(canvas, t, track, pad)) continue;
    Continue(canvas, PaletteColour(t.colour));
    DrawCapsule(canvas, canvas.At(t.a), canvas.At(t.b), track, PaletteColour(t.colour));
  }
  EndRun(canvas);
  for (const ExportPad& p : board.pads) {
    Continue(canvas, PaletteColour(p.colour));
    DrawCapsule(canvas, canvas.At(p.at), canvas.At(p.at), pad, PaletteColour(p.colour));
  }
  EndRun(canvas);  // the holes are a run of their own, even in a pad's colour
  const double hole = canvas.Length(options.drillNm) / 2;
  for (const ExportPad& p : board.pads) {
    Continue(canvas, BackgroundColour(options));
    DrawCapsule(canvas, canvas.At(p.at), canvas.At(p.at), hole, BackgroundColour(options));
  }
  EndRun(canvas);
}

}  // namespace

std::int64_t PixelLength(std::int64_t nm, int dpi) {
  constexpr std::int64_t kInch = 25'400'000;
  return std::max<std::int64_t>((nm * dpi + kInch - 1) / kInch, 1);
}

bool RasterisePicture(const ExportBoard& board, const ExportOptions& options, Raster& raster,
                      std::string& reason) {
  const PictureFrame frame = FrameOf(board, options);
  const std::int64_t width = PixelLength(frame.widthNm, options.dpi);
  const std::int64_t height = PixelLength(frame.heightNm, options.dpi);
  if (width > kMaxPicturePixels / height) {
    reason = "obrazek by mel " + std::to_string(width) + " x " + std::to_string(height) +
             " bodu, nejvys lze " + std::to_string(kMaxPicturePixels) + " (mensi --dpi)";
    return false;
  }
  raster.width = static_cast<int>(width);
  raster.height = static_cast<int>(height);
  const Rgb background = BackgroundColour(options);
  raster.rgb.resize(static_cast<std::size_t>(width * height) * 3);
  for (std::size_t i = 0; i < raster.rgb.size(); i += 3) {
    raster.rgb[i] = background.r;
    raster.rgb[i + 1] = background.g;
    raster.rgb[i + 2] = background.b;
  }
  Canvas canvas{raster, frame, options.dpi / kNmPerInch};
  DrawBoard(canvas, board, options);
  return true;
}

bool WritePngPicture(const ExportBoard& board, const ExportOptions& options,
                     const std::string& path, std::string& reason) {
  Raster raster;
  if (!RasterisePicture(board, options, raster, reason)) return false;
  return WritePngRgb(path, raster.width, raster.height, raster.rgb.data(), reason);
}
