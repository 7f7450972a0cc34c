#include "raster/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics.h"

namespace {

// A run on a board of many pads close together covers most pixels many
// times over; a shape that falls wholly on tiles already covered whole
// changes nothing and is skipped. A tile row is one 64-bit word.
constexpr int kTile = 8;

struct PixelBox {
  int left, top, right, bottom;  // inclusive, inside the band
};

void Blend(Canvas& canvas, std::size_t pixel, std::uint8_t colour, double coverage) {
  const std::uint8_t* source = kPalette[colour & 15];
  std::uint8_t* p = &canvas.rgb[pixel * 3];
  if (coverage >= 1) {
    p[0] = source[0];
    p[1] = source[1];
    p[2] = source[2];
    return;
  }
  for (int i = 0; i < 3; ++i) {
    p[i] = static_cast<std::uint8_t>(p[i] + (source[i] - p[i]) * coverage + 0.5);
  }
}

// The level that a run keeps for a share of a pixel.
std::uint8_t LevelOf(double coverage) {
  return static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255 + 0.5);
}

// A pixel not taken yet, to the shape drawn now; its tile is covered whole
// with the last of its pixels.
void Take(Canvas& canvas, std::size_t pixel) {
  canvas.runCoverage[pixel] = 255;
  canvas.colours[pixel] = canvas.runColour;
  canvas.owners[pixel] = canvas.owner;
  --canvas.untaken;
  const std::size_t width = static_cast<std::size_t>(canvas.width);
  const std::size_t tile = pixel / width / kTile * canvas.tilesAcross + pixel % width / kTile;
  if (--canvas.tileUntaken[tile] == 0) canvas.tileFull[tile] = 1;
}

void Cover(Canvas& canvas, std::size_t pixel, std::uint8_t colour, double coverage) {
  if (!(coverage > 0)) return;  // NaN too
  if (!canvas.inRun) {
    Blend(canvas, pixel, colour, coverage);
    return;
  }
  std::uint8_t& kept = canvas.runCoverage[pixel];
  const std::uint8_t level = LevelOf(coverage);
  if (canvas.way == CanvasWay::Taken) {
    if (level >= kTakenLevel && kept != 255) Take(canvas, pixel);
    return;
  }
  if (kept == 0 && level > 0) canvas.touched.push_back(static_cast<std::uint32_t>(pixel));
  kept = std::max(kept, level);
}

// Pixels from..to (exclusive) that a shape covers whole.
void CoverWhole(Canvas& canvas, std::size_t from, std::size_t to, std::uint8_t colour) {
  if (!canvas.inRun) {
    for (std::size_t pixel = from; pixel < to; ++pixel) Blend(canvas, pixel, colour, 1.0);
    return;
  }
  if (canvas.way == CanvasWay::Taken) {
    for (std::size_t pixel = from; pixel < to; ++pixel) {
      if (canvas.runCoverage[pixel] != 255) Take(canvas, pixel);
    }
    return;
  }
  for (std::size_t pixel = from; pixel < to; ++pixel) {
    std::uint8_t& kept = canvas.runCoverage[pixel];
    if (kept == 0) canvas.touched.push_back(static_cast<std::uint32_t>(pixel));
    kept = 255;
  }
}

// ---- tiles covered whole -----------------------------------------------------

int TileRow(const Canvas& canvas, int row) { return (row - canvas.top) / kTile; }

bool TileCoveredWhole(const Canvas& canvas, int tileX, int tileRow) {
  const int left = tileX * kTile;
  const int right = std::min(left + kTile, canvas.width);
  const int first = canvas.top + tileRow * kTile;
  const int end = std::min(first + kTile, canvas.top + canvas.rows);
  for (int y = first; y < end; ++y) {
    const std::uint8_t* row = &canvas.runCoverage[canvas.Pixel(y, 0)];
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

// Whether the tiles under columns first..last of this row are covered whole.
bool SpanCoveredWhole(const Canvas& canvas, int row, int first, int last) {
  const std::uint8_t* tiles =
      &canvas.tileFull[static_cast<std::size_t>(TileRow(canvas, row)) * canvas.tilesAcross];
  for (int tx = first / kTile; tx <= last / kTile; ++tx) {
    if (tiles[tx] == 0) return false;
  }
  return true;
}

bool BoxCoveredWhole(const Canvas& canvas, const PixelBox& box) {
  for (int row = box.top; row <= box.bottom; row += kTile) {
    if (!SpanCoveredWhole(canvas, row, box.left, box.right)) return false;
  }
  return SpanCoveredWhole(canvas, box.bottom, box.left, box.right);
}

void NoteSpan(Canvas& canvas, int row, int first, int last) {
  if (canvas.way == CanvasWay::Taken) return;  // its tiles are kept whole already
  TileSpan& span = canvas.spans[TileRow(canvas, row)];
  span.first = std::min(span.first, first);
  span.last = std::max(span.last, last);
}

// Only the tiles that the shape touched can have become whole: a long
// diagonal track leaves most of its box alone.
void MarkTilesCoveredWhole(Canvas& canvas, const PixelBox& box) {
  if (canvas.way == CanvasWay::Taken) return;
  for (int ty = TileRow(canvas, box.top); ty <= TileRow(canvas, box.bottom); ++ty) {
    TileSpan& span = canvas.spans[ty];
    for (int tx = span.first / kTile; span.first <= span.last && tx <= span.last / kTile; ++tx) {
      const std::size_t tile = static_cast<std::size_t>(ty) * canvas.tilesAcross + tx;
      if (canvas.tileFull[tile] == 0 && TileCoveredWhole(canvas, tx, ty)) {
        canvas.tileFull[tile] = 1;
        canvas.fullTiles.push_back(static_cast<std::uint32_t>(tile));
      }
    }
    span = TileSpan{};
  }
}

// ---- shapes ------------------------------------------------------------------

// std::ceil and std::floor are calls on the plain x86-64 target; these run
// for every row of every shape. For values that fit an int.
int CeilToInt(double x) {
  const int i = static_cast<int>(x);
  return i + (x > i);
}
int FloorToInt(double x) {
  const int i = static_cast<int>(x);
  return i - (x < i);
}

// The columns of a row whose centres lie within the span (none when first >
// last) and within the picture; a stroke with a far end may cross a row
// of the band wholly beside the picture, billions of pixels away.
void Columns(const Canvas& canvas, const Span& span, int& first, int& last) {
  const double width = canvas.width;
  if (!(span.from <= span.to)) {  // a span of no number: nothing
    first = 0;
    last = -1;
    return;
  }
  first = std::max(0, CeilToInt(std::clamp(span.from - 0.5, -1.0, width)));
  last = std::min(canvas.width - 1, FloorToInt(std::clamp(span.to - 0.5, -1.0, width)));
}

// The pixels of the band that a shape spanning these picture positions may
// touch, or false when it lies outside the band.
bool BoxOf(const Canvas& canvas, Vec topLeft, Vec bottomRight, PixelBox& box) {
  const double lowest = canvas.top + canvas.rows - 1;
  const double top = std::clamp(topLeft.y - kPixelReach, canvas.top - 1.0, lowest + 1);
  const double bottom = std::clamp(bottomRight.y + kPixelReach, canvas.top - 1.0, lowest + 1);
  const double left = std::clamp(topLeft.x - kPixelReach, -1.0, canvas.width + 0.0);
  const double right = std::clamp(bottomRight.x + kPixelReach, -1.0, canvas.width + 0.0);
  if (!(top <= bottom && left <= right)) return false;  // NaN too
  box = {std::max(0, FloorToInt(left)), std::max(canvas.top, FloorToInt(top)),
         std::min(canvas.width - 1, FloorToInt(right)),
         std::min(canvas.top + canvas.rows - 1, FloorToInt(bottom))};
  return box.left <= box.right && box.top <= box.bottom;
}

// Covers the pixels of the shape row by row: those wholly inside at once,
// the edges by the share of each pixel the shape covers.
template <typename Shape>
void FillRows(Canvas& canvas, const PixelBox& box, std::uint8_t colour, const Shape& shape) {
  for (int row = box.top; row <= box.bottom; ++row) {
    // On a board of pads close together whole rows of the box are covered:
    // seen before the row's span is worked out.
    if (canvas.inRun && SpanCoveredWhole(canvas, row, box.left, box.right)) continue;
    const double y = row + 0.5;
    const Span edge = shape.RowSpan(y, Reach::Outer);
    if (edge.Empty()) continue;
    int first = 0, last = 0, insideFirst = 0, insideLast = -1;
    Columns(canvas, edge, first, last);
    if (first > last || (canvas.inRun && SpanCoveredWhole(canvas, row, first, last))) continue;
    const Span inside = shape.RowSpan(y, Reach::Inner);
    if (!inside.Empty()) Columns(canvas, inside, insideFirst, insideLast);
    insideFirst = std::max(insideFirst, first);
    insideLast = std::min(insideLast, last);
    if (insideFirst > insideLast) insideFirst = last + 1, insideLast = last;  // all edge
    const std::size_t rowStart = canvas.Pixel(row, 0);
    auto coverEdge = [&](int column) {
      const std::size_t pixel = rowStart + column;
      // Within a run a pixel covered whole stays so.
      if (canvas.inRun && canvas.runCoverage[pixel] == 255) return;
      Cover(canvas, pixel, colour, shape.Coverage({column + 0.5, y}));
    };
    for (int column = first; column < insideFirst; ++column) coverEdge(column);
    CoverWhole(canvas, rowStart + insideFirst, rowStart + insideLast + 1, colour);
    for (int column = insideLast + 1; column <= last; ++column) coverEdge(column);
    if (canvas.inRun) NoteSpan(canvas, row, first, last);
  }
}

// Covers the pixels of the shape, unless it falls on tiles that the run has
// covered whole already.
template <typename Shape>
void Fill(Canvas& canvas, Vec topLeft, Vec bottomRight, std::uint8_t colour, const Shape& shape) {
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
  PixelBox box{std::max(0, left), std::max(canvas.top, top),
               std::min(canvas.width - 1, left + stamp.size - 1),
               std::min(canvas.top + canvas.rows - 1, top + stamp.size - 1)};
  if (box.left > box.right || box.top > box.bottom || BoxCoveredWhole(canvas, box)) return;
  for (int ty = TileRow(canvas, box.top); ty <= TileRow(canvas, box.bottom); ++ty) {
    canvas.spans[ty] = {box.left, box.right};  // each row of the stamp's box
  }
  for (int row = box.top; row <= box.bottom; ++row) {
    if (SpanCoveredWhole(canvas, row, box.left, box.right)) continue;
    const std::uint8_t* levels = &stamp.levels[static_cast<std::size_t>(row - top) * stamp.size];
    std::uint8_t* kept = &canvas.runCoverage[canvas.Pixel(row, 0)];
    if (canvas.way == CanvasWay::Taken) {
      for (int column = box.left; column <= box.right; ++column) {
        if (levels[column - left] >= kTakenLevel && kept[column] != 255) {
          Take(canvas, canvas.Pixel(row, column));
        }
      }
      continue;
    }
    for (int column = box.left; column <= box.right; ++column) {
      const std::uint8_t level = levels[column - left];
      if (level <= kept[column]) continue;
      if (kept[column] == 0) {
        canvas.touched.push_back(static_cast<std::uint32_t>(canvas.Pixel(row, column)));
      }
      kept[column] = level;
    }
  }
  MarkTilesCoveredWhole(canvas, box);
}

}  // namespace

void BeginBand(Canvas& canvas, int top, int rows, std::uint8_t colour) {
  const std::uint8_t* background = kPalette[colour & 15];
  canvas.top = top;
  canvas.rows = rows;
  const std::size_t pixels = static_cast<std::size_t>(canvas.width) * rows;
  canvas.rgb.resize(pixels * 3);
  if (background[0] == background[1] && background[1] == background[2]) {
    std::memset(canvas.rgb.data(), background[0], canvas.rgb.size());
  } else {
    for (std::size_t i = 0; i < canvas.rgb.size(); i += 3) {
      canvas.rgb[i] = background[0];
      canvas.rgb[i + 1] = background[1];
      canvas.rgb[i + 2] = background[2];
    }
  }
  // Every run leaves its coverage and tiles cleared, so these only grow.
  if (canvas.runCoverage.size() < pixels) canvas.runCoverage.resize(pixels, 0);
  canvas.tilesAcross = (canvas.width + kTile - 1) / kTile;
  const std::size_t tileRows = static_cast<std::size_t>(rows + kTile - 1) / kTile;
  if (canvas.tileFull.size() < tileRows * canvas.tilesAcross) {
    canvas.tileFull.resize(tileRows * canvas.tilesAcross, 0);
  }
  if (canvas.spans.size() < tileRows) canvas.spans.resize(tileRows);
}

void EndRun(Canvas& canvas) {
  if (!canvas.inRun || canvas.way == CanvasWay::Taken) return;
  for (std::uint32_t pixel : canvas.touched) {
    Blend(canvas, pixel, canvas.runColour, canvas.runCoverage[pixel] / 255.0);
    canvas.runCoverage[pixel] = 0;
  }
  for (std::uint32_t tile : canvas.fullTiles) canvas.tileFull[tile] = 0;
  canvas.touched.clear();
  canvas.fullTiles.clear();
  canvas.inRun = false;
}

void ContinueRun(Canvas& canvas, std::uint32_t run, std::uint8_t colour) {
  if (canvas.way == CanvasWay::Taken || (canvas.inRun && canvas.run == run)) return;
  EndRun(canvas);
  canvas.inRun = true;
  canvas.run = run;
  canvas.runColour = colour;
}

void DrawCapsule(Canvas& canvas, Vec a, Vec b, double h, std::uint8_t colour) {
  if (canvas.way == CanvasWay::Taken) canvas.runColour = colour;
  if (canvas.inRun && a.x == b.x && a.y == b.y && h <= kMaxStampRadius) {
    StampDisc(canvas, a, h);
    return;
  }
  Fill(canvas, Vec{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
       Vec{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, colour, MakeCapsule(a, b, h));
}

// Only the dashes that reach into the band are made: those along the part
// of the edge whose y lies within their reach of its rows.
void DrawDashedLine(Canvas& canvas, Vec a, Vec b, double h, double dash, double gap,
                    std::uint8_t colour) {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  const double period = dash + gap;
  double from = 0, to = length;
  if (d.y != 0) {
    const double reach = h + kPixelReach + 1;
    const double above = (canvas.top - reach - a.y) / d.y * length;
    const double below = (canvas.top + canvas.rows + reach - a.y) / d.y * length;
    from = std::max(0.0, std::min(above, below) - period);
    to = std::min(length, std::max(above, below));
  }
  for (double k = std::floor(from / period); k * period < to; ++k) {
    const double start = k * period;
    const Vec begin = a + d * (start / length);
    const Vec end = a + d * (std::min(start + dash, length) / length);
    Fill(canvas, Vec{std::min(begin.x, end.x) - h, std::min(begin.y, end.y) - h},
         Vec{std::max(begin.x, end.x) + h, std::max(begin.y, end.y) + h}, colour,
         MakeDash(begin, end, h));
  }
}

void BeginTaking(Canvas& canvas, int width, int top, int rows) {
  canvas.way = CanvasWay::Taken;
  canvas.width = width;
  canvas.top = top;
  canvas.rows = rows;
  const std::size_t pixels = static_cast<std::size_t>(width) * rows;
  canvas.colours.assign(pixels, 0);
  canvas.owners.assign(pixels, 0);
  canvas.runCoverage.assign(pixels, 0);
  canvas.untaken = pixels;
  canvas.owner = 0;
  canvas.inRun = true;
  canvas.tilesAcross = (width + kTile - 1) / kTile;
  const std::size_t tileRows = static_cast<std::size_t>(rows + kTile - 1) / kTile;
  canvas.tileFull.assign(tileRows * canvas.tilesAcross, 0);
  canvas.tileUntaken.resize(canvas.tileFull.size());
  for (std::size_t ty = 0; ty < tileRows; ++ty) {
    const int high = std::min(kTile, rows - static_cast<int>(ty) * kTile);
    for (int tx = 0; tx < canvas.tilesAcross; ++tx) {
      const int wide = std::min(kTile, width - tx * kTile);
      canvas.tileUntaken[ty * canvas.tilesAcross + tx] = static_cast<std::uint8_t>(wide * high);
    }
  }
  canvas.spans.assign(tileRows, TileSpan{});
  canvas.fullTiles.clear();
  canvas.touched.clear();
}

// Row by row, the two stretches of columns whose centres lie within half a
// pixel of the circle (one stretch where the row passes inside the inner
// circle no more); rows of tiles and stretches on tiles taken whole are
// passed over, as where circles crowd most are.
void TakeCircle(Canvas& canvas, Vec centre, double radius, std::uint8_t colour) {
  const double outer = radius + 0.5;
  const double inner = std::max(radius - 0.5, 0.0);
  PixelBox box{};
  if (!BoxOf(canvas, centre - Vec{outer, outer}, centre + Vec{outer, outer}, box) ||
      BoxCoveredWhole(canvas, box)) {
    return;
  }
  canvas.runColour = colour;
  auto take = [&](int row, double from, double to) {
    int first = 0, last = 0;
    Columns(canvas, Span{from, to}, first, last);
    if (first > last || SpanCoveredWhole(canvas, row, first, last)) return;
    const std::size_t start = canvas.Pixel(row, 0);
    for (int column = first; column <= last; ++column) {
      if (canvas.runCoverage[start + column] != 255) Take(canvas, start + column);
    }
  };
  for (int row = box.top; row <= box.bottom; ++row) {
    if (SpanCoveredWhole(canvas, row, box.left, box.right)) {
      row = canvas.top + (TileRow(canvas, row) + 1) * kTile - 1;
      continue;
    }
    const double dy = row + 0.5 - centre.y;
    if (dy * dy > outer * outer) continue;
    const double across = std::sqrt(outer * outer - dy * dy);
    const double hole = dy * dy < inner * inner ? std::sqrt(inner * inner - dy * dy) : 0;
    if (hole == 0) {
      take(row, centre.x - across, centre.x + across);
      continue;
    }
    take(row, centre.x - across, centre.x - hole);
    take(row, centre.x + hole, centre.x + across);
  }
}

void TakePixel(Canvas& canvas, int row, int column, std::uint8_t colour) {
  if (row < canvas.top || row >= canvas.top + canvas.rows || column < 0 || column >= canvas.width) {
    return;
  }
  const std::size_t pixel = canvas.Pixel(row, column);
  if (canvas.runCoverage[pixel] == 255) return;
  canvas.runColour = colour;
  Take(canvas, pixel);
}
