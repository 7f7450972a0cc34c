#include "export/raster.h"

#include <algorithm>
#include <cmath>

#include "export/picture.h"
#include "platform/png_file.h"

namespace {

constexpr double kNmPerInch = 25'400'000.0;

struct Vec {
  double x;
  double y;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// The canvas and the mapping from picture nanometres to pixels. Shapes are
// composed onto the picture one by one, except within a run: the tracks of
// one SVG path, which make one shape together, so that where they overlap
// their smoothed edges are not composed twice. A run keeps each pixel's
// largest coverage until it ends.
struct Canvas {
  Raster& raster;
  PictureFrame frame;
  double pixelsPerNm;
  bool inRun = false;
  Rgb runColour{};
  std::vector<std::uint8_t> runCoverage{};  // per pixel, 0..255
  std::vector<std::uint32_t> touched{};     // pixels with coverage in the run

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

void Cover(Canvas& canvas, int x, int y, Rgb colour, double coverage) {
  if (coverage <= 0) return;
  const std::size_t pixel = static_cast<std::size_t>(y) * canvas.raster.width + x;
  if (!canvas.inRun) {
    Blend(canvas, pixel, colour, coverage);
    return;
  }
  std::uint8_t& kept = canvas.runCoverage[pixel];
  const auto level = static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255 + 0.5);
  if (kept == 0 && level > 0) canvas.touched.push_back(static_cast<std::uint32_t>(pixel));
  kept = std::max(kept, level);
}

void BeginRun(Canvas& canvas, Rgb colour) {
  if (canvas.runCoverage.empty()) {
    canvas.runCoverage.assign(static_cast<std::size_t>(canvas.raster.width) * canvas.raster.height,
                              0);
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
  canvas.touched.clear();
  canvas.inRun = false;
}

// The columns of a row that lie within half a pixel of a convex shape.
struct Span {
  double from = 1e300;
  double to = -1e300;
  void Add(double a, double b) {
    from = std::min(from, std::min(a, b));
    to = std::max(to, std::max(a, b));
  }
};

// Where a row crosses the segment p-q.
void CrossSegment(Span& span, Vec p, Vec q, double y) {
  if ((p.y - y) * (q.y - y) > 0) return;
  if (p.y == q.y) {
    span.Add(p.x, q.x);
    return;
  }
  const double x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
  span.Add(x, x);
}

void CrossDisc(Span& span, Vec centre, double radius, double y) {
  const double dy = y - centre.y;
  if (std::fabs(dy) > radius) return;
  const double half = std::sqrt(radius * radius - dy * dy);
  span.Add(centre.x - half, centre.x + half);
}

// The rectangle a-b of half width h, its ends stretched by `ends`.
void CrossRectangle(Span& span, Vec a, Vec b, double h, double ends, double y) {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  if (length == 0) return;
  const Vec u = d * (1 / length);
  const Vec n{-u.y * h, u.x * h};
  const Vec p = a - u * ends;
  const Vec q = b + u * ends;
  const Vec corners[4] = {p + n, q + n, q - n, p - n};
  for (int i = 0; i < 4; ++i) CrossSegment(span, corners[i], corners[(i + 1) % 4], y);
}

// Covers the pixels of the shape: its Coverage of a pixel centre is the
// share of that pixel it covers (smoothed edges).
template <typename Shape>
void Fill(Canvas& canvas, double top, double bottom, Rgb colour, const Shape& shape) {
  const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
  const int lastRow = std::min(canvas.raster.height - 1, static_cast<int>(std::floor(bottom)));
  for (int row = firstRow; row <= lastRow; ++row) {
    const double y = row + 0.5;
    const Span span = shape.RowSpan(y);
    if (span.from > span.to) continue;
    const int first = std::max(0, static_cast<int>(std::floor(span.from - 0.5)));
    const int last = std::min(canvas.raster.width - 1, static_cast<int>(std::floor(span.to + 0.5)));
    for (int column = first; column <= last; ++column) {
      Cover(canvas, column, row, colour, shape.Coverage({column + 0.5, y}));
    }
  }
}

// The share of a pixel that the half plane {q : n.(q - centre) <= s} covers,
// n a unit vector: exact for a straight edge.
double HalfPlaneCoverage(double s, Vec n) {
  const double a = std::min(std::fabs(n.x), std::fabs(n.y));
  const double b = std::max(std::fabs(n.x), std::fabs(n.y));
  const double t = s + (a + b) / 2;  // from the pixel corner farthest out
  if (t <= 0) return 0;
  if (t >= a + b) return 1;
  if (t < a) return t * t / (2 * a * b);
  if (t <= b) return (t - a / 2) / b;
  const double rest = a + b - t;
  return 1 - rest * rest / (2 * a * b);
}

// The share of a pixel that a band of half width h covers whose middle lies
// `offset` from the pixel's centre in the direction n.
double BandCoverage(double offset, double h, Vec n) {
  return HalfPlaneCoverage(h - offset, n) - HalfPlaneCoverage(-h - offset, n);
}

// A stroke with round ends (a disc when a and b coincide).
struct Capsule {
  Vec a, b;
  double h;
  // From the nearest point of the segment to p.
  Vec Offset(Vec p) const {
    const Vec d = b - a;
    const double lengthSquared = Dot(d, d);
    const double t = lengthSquared == 0 ? 0 : std::clamp(Dot(p - a, d) / lengthSquared, 0.0, 1.0);
    return p - (a + d * t);
  }
  // Taken across the edge nearest to the pixel; a disc smaller than a pixel,
  // whose edge is no straight line there, is sampled instead.
  double Coverage(Vec p) const {
    if (h < 1 && a.x == b.x && a.y == b.y) return SampledCoverage(p);
    const Vec off = Offset(p);
    const double distance = std::sqrt(Dot(off, off));
    if (distance == 0) return BandCoverage(0, h, Vec{0, 1});
    return BandCoverage(distance, h, off * (1 / distance));
  }
  double SampledCoverage(Vec p) const {
    constexpr int kSamples = 4;
    int inside = 0;
    for (int i = 0; i < kSamples; ++i) {
      for (int j = 0; j < kSamples; ++j) {
        const Vec off =
            Offset({p.x + (i + 0.5) / kSamples - 0.5, p.y + (j + 0.5) / kSamples - 0.5});
        inside += Dot(off, off) <= h * h;
      }
    }
    return static_cast<double>(inside) / (kSamples * kSamples);
  }
  Span RowSpan(double y) const {
    Span span;
    CrossDisc(span, a, h + 0.5, y);
    CrossDisc(span, b, h + 0.5, y);
    CrossRectangle(span, a, b, h + 0.5, 0, y);
    return span;
  }
};

// A dash: a stroke with square-cut ends at a and b.
struct Dash {
  Vec a, b;
  double h;
  // Along and across the dash separately: exact for a dash along an axis,
  // corners included.
  double Coverage(Vec p) const {
    const Vec d = b - a;
    const double length = std::sqrt(Dot(d, d));
    const Vec u = d * (1 / length);
    const Vec n{-u.y, u.x};
    const double along = Dot(p - a, u) - length / 2;
    const double across = Dot(p - a, n);
    return BandCoverage(along, length / 2, u) * BandCoverage(across, h, n);
  }
  Span RowSpan(double y) const {
    Span span;
    CrossRectangle(span, a, b, h + 0.5, 0.5, y);
    return span;
  }
};

void DrawCapsule(Canvas& canvas, Vec a, Vec b, double h, Rgb colour) {
  const double reach = h + 0.5;
  Fill(canvas, std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach, colour, Capsule{a, b, h});
}

void DrawDashedLine(Canvas& canvas, Vec a, Vec b, double h, Rgb colour) {
  const Vec d = b - a;
  const double length = std::sqrt(Dot(d, d));
  const double dash = canvas.Length(kDashNm);
  const double period = dash + canvas.Length(kGapNm);
  for (double start = 0; start < length; start += period) {
    const Vec from = a + d * (start / length);
    const Vec to = a + d * (std::min(start + dash, length) / length);
    const double reach = h + 1;
    Fill(canvas, std::min(from.y, to.y) - reach, std::max(from.y, to.y) + reach, colour,
         Dash{from, to, h});
  }
}

void DrawOutlines(Canvas& canvas, const ExportBoard& board, const ExportOptions& options) {
  const double h = canvas.Length(SilkscreenWidthNm(options)) / 2;
  for (const ExportOutline& outline : board.outlines) {
    const NmPoint* v = &board.vertices[outline.first];
    const Rgb colour = PaletteColour(outline.colour);
    if (outline.count == 1) DrawCapsule(canvas, canvas.At(v[0]), canvas.At(v[0]), h, colour);
    for (std::size_t i = 0; outline.count > 1 && i < outline.count; ++i) {
      DrawDashedLine(canvas, canvas.At(v[i]), canvas.At(v[(i + 1) % outline.count]), h, colour);
    }
  }
}

void DrawBoard(Canvas& canvas, const ExportBoard& board, const ExportOptions& options) {
  DrawOutlines(canvas, board, options);
  const double track = canvas.Length(options.trackNm) / 2;
  for (const ExportTrack& t : board.tracks) {
    if (canvas.inRun && (IsDot(t) || !(PaletteColour(t.colour) == canvas.runColour))) {
      EndRun(canvas);
    }
    if (!canvas.inRun && !IsDot(t)) BeginRun(canvas, PaletteColour(t.colour));
    DrawCapsule(canvas, canvas.At(t.a), canvas.At(t.b), track, PaletteColour(t.colour));
  }
  EndRun(canvas);
  const double pad = canvas.Length(options.padNm / 2);
  for (const ExportPad& p : board.pads) {
    DrawCapsule(canvas, canvas.At(p.at), canvas.At(p.at), pad, PaletteColour(p.colour));
  }
  const double hole = canvas.Length(options.drillNm / 2);
  for (const ExportPad& p : board.pads) {
    DrawCapsule(canvas, canvas.At(p.at), canvas.At(p.at), hole, BackgroundColour(options));
  }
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
