#pragma once
// Shared pieces of the export tests: fixture boards with the geometry they
// stand for, the export run in this process with its streams captured, and
// the outside readers (gerbv, rsvg-convert) as judges of what was written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/export_command.h"
#include "platform/png_file.h"
#include "replay_harness.h"
#include "stdout_capture.h"

namespace export_test {

// Time allowed to one run of an outside reader (or of the program) on a
// machine busy with other work.
inline constexpr int kReaderSeconds = 120;

struct WorldPoint {
  int number;
  double x;
  double y;
};

struct WorldVertex {
  double x;
  double y;
};

// A board as the reader yields it. Without rawText the file is written from
// the fields; with it, the fields say what the reader makes of that text.
struct BoardFixture {
  std::string name;
  std::vector<WorldPoint> points;
  std::vector<std::pair<int, int>> connections;  // point numbers, first end first
  std::vector<std::vector<WorldVertex>> outlines;
  std::vector<std::string> options;  // extra command-line options
  std::string rawText;
};

inline void PrintTo(const BoardFixture& board, std::ostream* out) { *out << board.name; }

inline std::string Coordinate(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

// The fixture in the layout the writer uses, everything in one group.
inline std::string CupText(const BoardFixture& board) {
  if (!board.rawText.empty()) return board.rawText;
  std::string text = "<CUPREX>\r\n <NAZEV>" + board.name + "</NAZEV>\r\n <SKUPINA>\r\n";
  text += "  <NAZEV>Skupina</NAZEV>\r\n  <BODY>\r\n";
  for (const WorldPoint& p : board.points) {
    text +=
        "   " + std::to_string(p.number) + ":" + Coordinate(p.x) + "," + Coordinate(p.y) + ";\r\n";
  }
  text += "  </BODY>\r\n";
  for (const auto& outline : board.outlines) {
    text += "   <OBRYS>\r\n";
    for (const WorldVertex& v : outline)
      text += "   " + Coordinate(v.x) + "," + Coordinate(v.y) + ";";
    text += "\r\n   </OBRYS>\r\n";
  }
  text += " </SKUPINA>\r\n <SPOJE>\r\n";
  for (const auto& [a, b] : board.connections) {
    text += "  " + std::to_string(a) + ":" + std::to_string(b) + ";\r\n";
  }
  return text + " </SPOJE>\r\n</CUPREX>\r\n";
}

// The sizes an export uses, read from the fixture's options by the test
// itself.
struct Sizes {
  double unitMm = 0.0254;
  double trackMm = 0.25;
  double padMm = 1.6;
  double drillMm = 0.8;
  std::string pads = "ends";
  double SilkscreenMm() const { return std::min(0.15, trackMm); }
};

inline Sizes SizesOf(const std::vector<std::string>& options) {
  Sizes sizes;
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    const std::string& name = options[i];
    const std::string& value = options[i + 1];
    if (name == "--unit-mm") sizes.unitMm = std::stod(value);
    if (name == "--track-mm") sizes.trackMm = std::stod(value);
    if (name == "--pad-mm") sizes.padMm = std::stod(value);
    if (name == "--drill-mm") sizes.drillMm = std::stod(value);
    if (name == "--pads") sizes.pads = value;
  }
  return sizes;
}

// A round-ended stroke (a disc when both ends coincide) in millimetres of
// the made board, y upwards.
struct Stroke {
  double ax, ay, bx, by;
  double radius;
};

// Of any fixture with a name and numbered points (BoardFixture, the fab order's).
template <typename Fixture>
const WorldPoint& PointNumbered(const Fixture& board, int number) {
  for (const WorldPoint& p : board.points) {
    if (p.number == number) return p;
  }
  ADD_FAILURE() << "fixture " << board.name << " has no point " << number;
  return board.points.front();
}

// Where the made board has the world point: y flipped, seen from above.
inline std::pair<double, double> Made(double x, double y, const Sizes& sizes) {
  return {x * sizes.unitMm, -y * sizes.unitMm};
}

// The points that get a pad and a hole, counted from the fixture.
inline std::vector<std::pair<double, double>> PaddedPoints(const BoardFixture& board,
                                                           const Sizes& sizes) {
  std::map<int, int> ends;
  for (const auto& [a, b] : board.connections) {
    ++ends[a];
    ++ends[b];
  }
  std::vector<std::pair<double, double>> padded;
  for (const WorldPoint& p : board.points) {
    const bool pad = sizes.pads == "all" || (sizes.pads == "ends" && ends[p.number] != 2);
    if (pad) padded.push_back(Made(p.x, p.y, sizes));
  }
  return padded;
}

inline std::vector<Stroke> CopperStrokes(const BoardFixture& board, const Sizes& sizes) {
  std::vector<Stroke> strokes;
  for (const auto& [a, b] : board.connections) {
    const WorldPoint& p = PointNumbered(board, a);
    const WorldPoint& q = PointNumbered(board, b);
    const auto [ax, ay] = Made(p.x, p.y, sizes);
    const auto [bx, by] = Made(q.x, q.y, sizes);
    strokes.push_back({ax, ay, bx, by, sizes.trackMm / 2});
  }
  for (const auto& [x, y] : PaddedPoints(board, sizes)) {
    strokes.push_back({x, y, x, y, sizes.padMm / 2});
  }
  return strokes;
}

inline std::vector<Stroke> SilkscreenStrokes(const BoardFixture& board, const Sizes& sizes) {
  std::vector<Stroke> strokes;
  for (const auto& outline : board.outlines) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const WorldVertex& v = outline[i];
      const WorldVertex& w = outline[(i + 1) % outline.size()];
      const auto [ax, ay] = Made(v.x, v.y, sizes);
      const auto [bx, by] = Made(w.x, w.y, sizes);
      strokes.push_back({ax, ay, bx, by, sizes.SilkscreenMm() / 2});
    }
  }
  return strokes;
}

inline std::vector<Stroke> DrillStrokes(const BoardFixture& board, const Sizes& sizes) {
  std::vector<Stroke> strokes;
  for (const auto& [x, y] : PaddedPoints(board, sizes)) {
    strokes.push_back({x, y, x, y, sizes.drillMm / 2});
  }
  return strokes;
}

// ---- running the export ------------------------------------------------------

struct ExportRun {
  int status = -1;
  std::string out;
  std::string err;
};

// RunExportCommand in this process (so that the sanitizers watch it), with
// both streams captured.
inline ExportRun RunExport(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ExportRun run;
  StdoutCapture out(1);
  StdoutCapture err(2);
  run.status = RunExportCommand(static_cast<int>(args.size()), argv.data());
  run.err = err.Text();
  run.out = out.Text();
  return run;
}

inline int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- pictures ----------------------------------------------------------------

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
  bool Lit(int x, int y) const { return At(x, y)[0] > 127; }
};

inline Image ReadImage(const std::string& path) {
  Image image;
  std::string reason;
  EXPECT_TRUE(ReadPngRgb(path, image.width, image.height, image.rgb, reason))
      << path << ": " << reason;
  return image;
}

// The part of the made board that a render shows: its lower-left corner in
// millimetres and its size in pixels.
struct View {
  double leftMm = 0;
  double bottomMm = 0;
  int dpi = 1000;
  int width = 1;
  int height = 1;
  double PixelMm() const { return 25.4 / dpi; }
  double CentreX(int column) const { return leftMm + (column + 0.5) * PixelMm(); }
  double CentreY(int row) const { return bottomMm + (height - row - 0.5) * PixelMm(); }
};

// Everything the strokes cover and a millimetre around it.
inline View ViewAround(const std::vector<std::vector<Stroke>>& layers, int dpi) {
  double left = 0, right = 0, bottom = 0, top = 0;
  bool any = false;
  for (const auto& layer : layers) {
    for (const Stroke& s : layer) {
      const double l = std::min(s.ax, s.bx) - s.radius, r = std::max(s.ax, s.bx) + s.radius;
      const double b = std::min(s.ay, s.by) - s.radius, t = std::max(s.ay, s.by) + s.radius;
      left = any ? std::min(left, l) : l;
      right = any ? std::max(right, r) : r;
      bottom = any ? std::min(bottom, b) : b;
      top = any ? std::max(top, t) : t;
      any = true;
    }
  }
  View view;
  view.dpi = dpi;
  // On whole pixels: gerbv moves the picture to the nearest pixel.
  view.leftMm = std::floor((left - 1) / view.PixelMm()) * view.PixelMm();
  view.bottomMm = std::floor((bottom - 1) / view.PixelMm()) * view.PixelMm();
  view.width = static_cast<int>(std::ceil((right - left + 2) / view.PixelMm()));
  view.height = static_cast<int>(std::ceil((top - bottom + 2) / view.PixelMm()));
  return view;
}

inline std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// gerbv draws the file, white on black without smoothing, over exactly the
// view; it must say nothing while it does.
inline Image RenderWithGerbv(const std::string& file, const View& view, const std::string& png) {
  const ReplayRun run = RunProgram(
      {"/usr/bin/env", "gerbv", "-x", "png", "-B", "0", "--dpi=" + std::to_string(view.dpi),
       "--origin=" + Fixed(view.leftMm / 25.4) + "x" + Fixed(view.bottomMm / 25.4),
       "--window=" + std::to_string(view.width) + "x" + std::to_string(view.height), "-b",
       "#000000", "-f", "#FFFFFFFF", "-o", png, file},
      "", "/", kReaderSeconds);
  EXPECT_EQ(run.status, 0) << "gerbv " << file << ": " << run.err;
  EXPECT_EQ(run.err, "") << "gerbv warned about " << file;
  EXPECT_EQ(run.out, "");
  return ReadImage(png);
}

// Every pixel whose centre lies a pixel or more inside a stroke must be lit,
// every one a pixel or more outside all of them dark.
inline std::string StrokeMismatches(const Image& image, const View& view,
                                    const std::vector<Stroke>& strokes) {
  if (image.width != view.width || image.height != view.height) return "wrong picture size";
  std::ostringstream report;
  int wrong = 0;
  const double pixel = view.PixelMm();
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const double x = view.CentreX(column), y = view.CentreY(row);
      double nearest = 1e300;  // distance outside the nearest stroke, in pixels
      for (const Stroke& s : strokes) {
        const double dx = s.bx - s.ax, dy = s.by - s.ay;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 == 0 ? 0 : std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / length2, 0.0, 1.0);
        const double d = std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy)) - s.radius;
        nearest = std::min(nearest, d / pixel);
      }
      const bool lit = image.Lit(column, row);
      if ((nearest <= -1 && !lit) || (nearest >= 1 && lit)) {
        if (++wrong <= 5) {
          report << (lit ? "lit" : "dark") << " pixel " << column << "," << row << " at "
                 << Fixed(x) << "," << Fixed(y) << " mm, " << nearest << " px from copper; ";
        }
      }
    }
  }
  if (wrong > 0) report << wrong << " pixels wrong";
  return report.str();
}

// Whether colour p is nearly q, or nearly a mix of q and r: a smoothed edge
// mixes the colours on its two sides, and two renderers mix them a little
// differently where edges meet.
inline bool NearMix(const std::uint8_t* p, const std::uint8_t* q, const std::uint8_t* r) {
  double t = 0, length2 = 0;
  for (int i = 0; i < 3; ++i) {
    t += (p[i] - q[i]) * double(r[i] - q[i]);
    length2 += double(r[i] - q[i]) * (r[i] - q[i]);
  }
  t = length2 == 0 ? 0 : std::clamp(t / length2, 0.0, 1.0);
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(p[i] - (q[i] + t * (r[i] - q[i]))) > 48) return false;
  }
  return true;
}

// Pixels of one picture whose colour is neither nearly that of a pixel
// within `radius` pixels in the other nor nearly a mix of two of those, both
// ways.
inline std::string PictureMismatches(const Image& a, const Image& b, int radius) {
  if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) {
    return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  std::ostringstream report;
  int wrong = 0;
  for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::vector<const std::uint8_t*> near;
        for (int v = std::max(0, y - radius); v <= std::min(height - 1, y + radius); ++v) {
          for (int u = std::max(0, x - radius); u <= std::min(width - 1, x + radius); ++u) {
            near.push_back(to->At(u, v));
          }
        }
        bool found = false;
        for (std::size_t i = 0; i < near.size() && !found; ++i) {
          for (std::size_t j = i; j < near.size() && !found; ++j) {
            found = NearMix(from->At(x, y), near[i], near[j]);
          }
        }
        if (!found && ++wrong <= 5) {
          report << "pixel " << x << "," << y << (from == &a ? " of the first" : " of the second")
                 << "; ";
        }
      }
    }
  }
  if (wrong > 0) report << wrong << " pixels without a match";
  return report.str();
}

}  // namespace export_test
