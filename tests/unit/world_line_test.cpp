// Clipping of world lines to the drawing area.
#include "render/world_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "program_fixture.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// Checks DrawWorldLine by reading the screen back as a list of lit pixels. The first test draws
// each expected segment with Line, then the world line on a fresh screen, and wants the same
// pixels. The second feeds huge coordinates at several zooms and only checks that lit pixels stay
// within x 10 to 630 and y 10 to 350.
struct Pixel {
  int x, y;
};

// Scans row by row, so two equal pictures give equal lists that can be compared index by index.
std::vector<Pixel> LitPixels() {
  std::vector<Pixel> lit;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (GetPixel(x, y) != 0) lit.push_back({x, y});
    }
  }
  return lit;
}

// What Line itself draws for the expected segment.
std::vector<Pixel> Reference(int x1, int y1, int x2, int y2) {
  InitGraph();
  SetColor(15);
  Line(x1, y1, x2, y2);
  return LitPixels();
}

struct ClipCase {
  double x1, y1, x2, y2;
  bool drawn;
  int ex1, ey1, ex2, ey2;  // expected segment when drawn
};

class WorldLineTest : public ScreenTest {};

TEST_F(WorldLineTest, ClipsLikeTheEightSteps) {
  // For example, -50,-50 to 700,400 has slope 0.6: it reaches y = 10 at x = 50 and y = 350 at x =
  // 616.67, rounded to 617.
  const ClipCase cases[] = {
      {10, 10, 630, 350, true, 10, 10, 630, 350},
      {320, 180, 320, 500, true, 320, 180, 320, 350},
      {0, 180, 700, 180, true, 10, 180, 630, 180},
      {0, 100, 100, 0, true, 10, 90, 90, 10},
      {-50, -50, 700, 400, true, 50, 10, 617, 350},
      {300, 200, 700, 301, true, 300, 200, 630, 283},
      {700, 301, 300, 200, true, 630, 283, 300, 200},
      {100, 5, 200, 5, false, 0, 0, 0, 0},
      {0, 0, 5, 400, false, 0, 0, 0, 0},
      {320, 180, 320, 180, true, 320, 180, 320, 180},
      {5, 5, 5, 5, false, 0, 0, 0, 0},
      {-1e12, 180, 1e12, 180, true, 10, 180, 630, 180},
      {700, 0, 800, 500, false, 0, 0, 0, 0},
  };
  for (const ClipCase& c : cases) {
    const std::vector<Pixel> expected =
        c.drawn ? Reference(c.ex1, c.ey1, c.ex2, c.ey2) : std::vector<Pixel>{};
    // Without a fresh screen the reference line's pixels would be counted too.
    InitGraph();
    SetColor(15);
    // Pixel coordinates equal world coordinates at zoom 100 with the origin
    // at the world point shown at (320, 180).
    DrawWorldLine(c.x1 - 320, c.y1 - 180, c.x2 - 320, c.y2 - 180);
    const std::vector<Pixel> got = LitPixels();
    // Stops on unequal sizes, since the loop indexes both lists.
    ASSERT_EQ(got.size(), expected.size()) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, expected[i].x);
      EXPECT_EQ(got[i].y, expected[i].y);
    }
  }
}

TEST_F(WorldLineTest, NothingLeavesTheDrawingAreaAtAnyZoom) {
  for (int z : {10, 100, 990}) {
    InitGraph();
    SetColor(15);
    ResetView();
    zoom = static_cast<std::uint16_t>(z);
    // Products of such coordinates overflow a double.
    DrawWorldLine(-1e200, -3e199, 1e200, 5e199);
    DrawWorldLine(-40000, 35000, 41000, -33000);
    DrawWorldLine(1e300, 1e300, -1e300, -1e300);
    for (const Pixel& p : LitPixels()) {
      EXPECT_TRUE(p.x >= 10 && p.x <= 630 && p.y >= 10 && p.y <= 350) << p.x << "," << p.y;
    }
  }
}

}  // namespace
