// The exported picture shows the board in the screen's colours: sampled
// where the board says each element lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "replay_harness.h"

namespace {

using namespace export_test;

// Two groups; the one read last becomes the current group (light cyan
// outline), the other's outline is blue. The connection read last is the
// newest (light red), the other light grey. Points 1 and 3 have one
// connection each and get pads; point 2 has two and none.
const char* const kTwoGroups =
    "<CUPREX>\r\n <NAZEV>Barvy</NAZEV>\r\n"
    " <SKUPINA>\r\n  <NAZEV>Prvni</NAZEV>\r\n  <BODY>\r\n"
    "   1:0.00000,0.00000;\r\n   2:200.00000,0.00000;\r\n   3:200.00000,120.00000;\r\n"
    "  </BODY>\r\n   <OBRYS>\r\n"
    "   -60.00000,-60.00000;   260.00000,-60.00000;   100.00000,-120.00000;\r\n"
    "   </OBRYS>\r\n </SKUPINA>\r\n"
    " <SKUPINA>\r\n  <NAZEV>Druha</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n   <OBRYS>\r\n"
    "   -60.00000,180.00000;   260.00000,180.00000;   100.00000,240.00000;\r\n"
    "   </OBRYS>\r\n </SKUPINA>\r\n"
    " <SPOJE>\r\n  1:2;\r\n  2:3;\r\n </SPOJE>\r\n</CUPREX>\r\n";

constexpr std::int64_t kUnitNm = 25'400;  // the default mil
constexpr int kDpi = 1000;                // a pixel a mil

std::int64_t FloorToMicrometre(std::int64_t nm) {
  return nm >= 0 ? nm / 1000 * 1000 : -((-nm + 999) / 1000 * 1000);
}

// The picture's frame as documented: what is drawn (widths included) and a
// millimetre around it, its edges on whole micrometres. Board y upwards.
struct Frame {
  std::int64_t left, top, right, bottom;
};

Frame FrameOf(const std::vector<std::vector<std::int64_t>>& discs) {  // x, y (world), radius nm
  Frame f{INT64_MAX, INT64_MIN, INT64_MIN, INT64_MAX};
  for (const auto& d : discs) {
    const std::int64_t x = d[0] * kUnitNm, y = -d[1] * kUnitNm, r = d[2];
    f.left = std::min(f.left, x - r);
    f.right = std::max(f.right, x + r);
    f.bottom = std::min(f.bottom, y - r);
    f.top = std::max(f.top, y + r);
  }
  return {FloorToMicrometre(f.left - 1'000'000), -FloorToMicrometre(-(f.top + 1'000'000)),
          -FloorToMicrometre(-(f.right + 1'000'000)), FloorToMicrometre(f.bottom - 1'000'000)};
}

struct Probe {
  const char* what;
  double x, y;  // world
  int colour;   // palette index; -1 the background
};

TEST(ExportPicture, ShowsTheScreenColoursWhereTheBoardSays) {
  const std::uint8_t palette[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  // Pads 1.6 mm, tracks 0.25, outlines 0.15 (half widths in nm).
  const Frame frame = FrameOf({{0, 0, 800'000},
                               {200, 120, 800'000},
                               {200, 0, 125'000},
                               {-60, -60, 75'000},
                               {260, -60, 75'000},
                               {100, -120, 75'000},
                               {-60, 180, 75'000},
                               {260, 180, 75'000},
                               {100, 240, 75'000}});
  // Outline vertices are read into lists newest first, so the edge from
  // (260, y) to (-60, y) starts at x = 260: its first dash covers 0 to
  // 0.5 mm from there, the first gap 0.5 to 0.8 mm.
  const double dash = 0.25 / 0.0254, gap = 0.65 / 0.0254;
  const Probe probes[] = {
      {"newest connection", 200, 60, 12},
      {"older connection", 120, 0, 7},
      {"pad of point 1", -0.6 / 0.0254, 0, 2},
      {"hole of point 1", 0, 0, -1},
      {"pad of point 3", 200, 120 + 0.6 / 0.0254, 2},
      {"point 2 has no pad", 200, -0.5 / 0.0254, -1},
      {"other group's outline, dash", 260 - dash, -60, 1},
      {"other group's outline, gap", 260 - gap, -60, -1},
      {"current group's outline, dash", 260 - dash, 180, 11},
      {"current group's outline, gap", 260 - gap, 180, -1},
  };
  for (bool light : {false, true}) {
    SCOPED_TRACE(light ? "--light" : "dark");
    TempDir dir;
    WriteFileBytes(dir.File("C.CUP"), kTwoGroups);
    std::vector<std::string> args = {"png", dir.File("C.CUP"), "--dpi", std::to_string(kDpi)};
    if (light) args.push_back("--light");
    const ExportRun run = RunExport(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Image image = ReadImage(dir.File("C.png"));
    const double pixelsPerNm = kDpi / 25'400'000.0;
    EXPECT_EQ(image.width, static_cast<int>(std::ceil((frame.right - frame.left) * pixelsPerNm)));
    EXPECT_EQ(image.height, static_cast<int>(std::ceil((frame.top - frame.bottom) * pixelsPerNm)));
    const int background = light ? 15 : 0;
    for (const Probe& p : probes) {
      const int column = static_cast<int>((p.x * kUnitNm - frame.left) * pixelsPerNm);
      const int row = static_cast<int>((frame.top + p.y * kUnitNm) * pixelsPerNm);
      ASSERT_TRUE(column >= 0 && column < image.width && row >= 0 && row < image.height) << p.what;
      const std::uint8_t* got = image.At(column, row);
      const std::uint8_t* want = palette[p.colour < 0 ? background : p.colour];
      EXPECT_TRUE(std::equal(got, got + 3, want))
          << p.what << " at pixel " << column << "," << row << ": " << int{got[0]} << ","
          << int{got[1]} << "," << int{got[2]};
    }
    EXPECT_TRUE(std::equal(image.At(0, 0), image.At(0, 0) + 3, palette[background]));
  }
}

}  // namespace
