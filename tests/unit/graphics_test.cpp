/*
 * Draws lines, bars, rectangles and text through the graphics layer and compares the screen, pixel
 * by pixel, with references worked out here in a slower and simpler way. Walk gives the pixel at a
 * step of a line, DashOn tells whether a dashed line lights that step, and SlowReference or
 * VisibleReference gather such pixels into a set to hold against LitPixels. The screen, colour,
 * line style and fill style are shared by all drawing calls, so a picture compared as a whole
 * starts with InitGraph. The later tests check change reporting, the quicker on-screen line
 * routines against Line, the palette and the font.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/font8x8.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y
using PixelSet = std::set<Pixel>;

// From the top bit down this is 11111000 twice: five steps lit and three dark.
constexpr unsigned kDash = 0xF8F8;

// The top bit belongs to step 0 and the pattern repeats after 16 steps. Step 4 reads bit 11, which
// is set, and step 5 reads bit 10, which is clear. The step must not be negative, because the
// remainder would then be negative and pick a bit above the pattern.
bool DashOn(std::int64_t stepsFromFirstEnd) {
  return ((kDash >> (15 - stepsFromFirstEnd % 16)) & 1) != 0;
}

bool OnScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// The minor offset at step i of a line, rounded to nearest, halves away from
// the start of the walk.
std::int64_t ReferenceOffset(std::int64_t i, std::int64_t minor, std::int64_t major) {
  // A single point has no major extent, and the division below would be by zero.
  if (major == 0) return 0;
  __extension__ using Int128 = __int128;
  return static_cast<std::int64_t>((Int128{2} * i * minor + major) / (Int128{2} * major));
}

// The unclipped walk from the end with the smaller major coordinate.
struct Walk {
  // Held in 64 bits because the difference of two int coordinates can be as large as 2^32 - 1.
  std::int64_t x1, y1, x2, y2;
  // On a tie, as in an exact diagonal or a single point, x is the major axis.
  bool xMajor() const { return std::llabs(x2 - x1) >= std::llabs(y2 - y1); }
  // Counts steps, not pixels: a line of length 10 has 11 pixels, and step length() is its second
  // end.
  std::int64_t length() const { return xMajor() ? std::llabs(x2 - x1) : std::llabs(y2 - y1); }
  // The pixel `steps` away from the caller's first end.
  std::pair<std::int64_t, std::int64_t> At(std::int64_t steps) const {
    // From here m stands for the major coordinate and n for the minor one, with a for the end
    // where the walk starts and b for the other. The same arithmetic then serves flat and steep
    // lines.
    const bool xm = xMajor();
    std::int64_t ma = xm ? x1 : y1, na = xm ? y1 : x1;
    std::int64_t mb = xm ? x2 : y2, nb = xm ? y2 : x2;
    std::int64_t i = steps;
    // Walking from the smaller major coordinate whichever end was given first makes a line and its
    // reverse round alike. For (4,1) to (0,0), step 0 becomes i = 4 from (0,0), whose offset is (8
    // + 4) / 8 = 1, giving (4,1) as it should. Step 2 is i = 2 in both directions and gives (2,1)
    // both times.
    if (mb < ma) {
      std::swap(ma, mb);
      std::swap(na, nb);
      i = length() - steps;
    }
    // The sign is taken out before rounding and put back after it, so halves move away from the
    // start on rising and falling lines alike.
    const std::int64_t dir = nb < na ? -1 : 1;
    const std::int64_t n = na + dir * ReferenceOffset(i, dir * (nb - na), mb - ma);
    const std::int64_t m = ma + i;
    return xm ? std::pair{m, n} : std::pair{n, m};
  }
};

// The screen test comes before the narrowing to int, so a far-off 64-bit coordinate is dropped and
// not cut down to one that looks visible.
void AddIfVisible(PixelSet& pixels, std::pair<std::int64_t, std::int64_t> p) {
  if (OnScreen(p.first, p.second))
    pixels.insert({static_cast<int>(p.first), static_cast<int>(p.second)});
}

// Every step of the whole line, kept where it lies on the screen. Only for
// lines of modest length.
PixelSet SlowReference(int x1, int y1, int x2, int y2, bool dashed) {
  const Walk walk{x1, y1, x2, y2};
  PixelSet pixels;
  // The end is included, since step length() is the last pixel. Steps off the screen are counted
  // too, which keeps the dash pattern tied to the first end even when that end is not visible.
  for (std::int64_t s = 0; s <= walk.length(); ++s) {
    if (!dashed || DashOn(s)) AddIfVisible(pixels, walk.At(s));
  }
  return pixels;
}

// The visible pixels of a line of any length, found by visiting only the
// major coordinates on the screen.
PixelSet VisibleReference(int x1, int y1, int x2, int y2) {
  const Walk walk{x1, y1, x2, y2};
  const bool xm = walk.xMajor();
  // The smaller major coordinate, from which i counts below.
  const std::int64_t low = std::min(xm ? walk.x1 : walk.y1, xm ? walk.x2 : walk.y2);
  const std::int64_t limit = xm ? kScreenWidth : kScreenHeight;
  PixelSet pixels;
  for (std::int64_t m = 0; m < limit; ++m) {
    const std::int64_t i = m - low;
    // This column or row of the screen lies before the start of the line or past its end.
    if (i < 0 || i > walk.length()) continue;
    // At counts from the first end given. When that end is the one with the larger major
    // coordinate, the count has to be turned round.
    const bool caller = (xm ? walk.x1 : walk.y1) == low;
    AddIfVisible(pixels, walk.At(caller ? i : walk.length() - i));
  }
  return pixels;
}

// Lit means a value other than 0, so shapes drawn in colour 0 do not show up in the set and
// colours are not told apart.
PixelSet LitPixels() {
  PixelSet pixels;
  const std::uint8_t* screen = ScreenPixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen[y * kScreenWidth + x] != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Opens an empty screen with colour 15 and solid lines before each test, whatever style an earlier
// test left set. The fill style is not set here, so a test that calls Bar chooses it first.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGraph();
    SetColor(15);
    SetLineStyle(SolidLn, 0xFFFE, 1);
    SetTextStyle(0, 0, 1);
  }
  void TearDown() override { CloseGraph(); }

  // Clears the screen first, so the result holds this one line. The line style is left as it
  // stands, which is the solid one from SetUp unless the test changed it.
  PixelSet DrawAlone(int x1, int y1, int x2, int y2) {
    InitGraph();
    SetColor(15);
    Line(x1, y1, x2, y2);
    return LitPixels();
  }
};

TEST_F(GraphicsTest, InitGraphClearsAndOpens) {
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 639, 479);
  CloseGraph();
  EXPECT_FALSE(GraphicsOpen());
  InitGraph();
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_TRUE(LitPixels().empty());
  // Reading outside the screen gives 0 and not a neighbouring row's pixel.
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(640, 479), 0);
}

TEST_F(GraphicsTest, LinesInEveryOctantIncludeBothEndsAndMatchTheWalk) {
  const int cx = 320, cy = 240;
  const Pixel deltas[] = {{10, 3},  {3, 10},  {-3, 10}, {-10, 3}, {-10, -3}, {-3, -10},
                          {3, -10}, {10, -3}, {7, 7},   {-7, 7},  {-7, -7},  {7, -7},
                          {0, 9},   {9, 0},   {0, -9},  {-9, 0},  {4, 1},    {1, -4}};
  for (const auto& [dx, dy] : deltas) {
    SCOPED_TRACE(::testing::Message() << "delta " << dx << "," << dy);
    const PixelSet lit = DrawAlone(cx, cy, cx + dx, cy + dy);
    EXPECT_EQ(lit, SlowReference(cx, cy, cx + dx, cy + dy, false));
    EXPECT_TRUE(lit.count({cx, cy}));
    EXPECT_TRUE(lit.count({cx + dx, cy + dy}));
    // One pixel for each step along the major axis and one more for the start: the delta 10,3
    // gives 11.
    EXPECT_EQ(static_cast<int>(lit.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
  }
}

TEST_F(GraphicsTest, ZeroLengthLineIsOnePixel) {
  EXPECT_EQ(DrawAlone(17, 33, 17, 33), (PixelSet{{17, 33}}));
  EXPECT_EQ(DrawAlone(0, 0, 0, 0), (PixelSet{{0, 0}}));
  EXPECT_EQ(DrawAlone(639, 479, 639, 479), (PixelSet{{639, 479}}));
  // A point just off the left edge must not wrap to the end of the row above.
  EXPECT_TRUE(DrawAlone(-1, 5, -1, 5).empty());
}

TEST_F(GraphicsTest, LineAndItsReverseHaveTheSamePixels) {
  // Includes slopes with exact half-way steps (1/4, 3/2, 1/2), where a naive
  // walk rounds differently in the two directions.
  const int lines[][4] = {{0, 0, 4, 1},      {10, 10, 12, 13},  {5, 5, 9, 7},
                          {100, 50, 37, 20}, {300, 400, 1, 61}, {600, 10, 20, 470}};
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
    EXPECT_EQ(DrawAlone(l[0], l[1], l[2], l[3]), DrawAlone(l[2], l[3], l[0], l[1]));
  }
  // A fixed seed repeats the same 200 lines in each run. The unsigned arithmetic wraps by
  // definition, and the shift drops the low bits, which have short periods in a generator of this
  // kind.
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int n = 0; n < 200; ++n) {
    const int x1 = next(640), y1 = next(480), x2 = next(640), y2 = next(480);
    ASSERT_EQ(DrawAlone(x1, y1, x2, y2), DrawAlone(x2, y2, x1, y1))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST_F(GraphicsTest, DashedPatternRestartsAtTheFirstEndGiven) {
  SetLineStyle(DashedLn, 0xFFFE, 1);
  Line(100, 50, 140, 50);
  Line(140, 60, 100, 60);  // same span, drawn from the right
  Line(300, 100, 310, 140);
  // The 40 steps cover five rounds of the five-on, three-off pattern. The second line is read from
  // x = 140 downwards because its first end is on the right.
  for (int k = 0; k <= 40; ++k) {
    EXPECT_EQ(GetPixel(100 + k, 50) != 0, DashOn(k)) << "left to right, step " << k;
    EXPECT_EQ(GetPixel(140 - k, 60) != 0, DashOn(k)) << "right to left, step " << k;
    const auto [x, y] = Walk{300, 100, 310, 140}.At(k);
    EXPECT_EQ(GetPixel(static_cast<int>(x), static_cast<int>(y)) != 0, DashOn(k))
        << "steep, step " << k;
  }
  // The pattern is five on, three off from the very first pixel.
  EXPECT_TRUE(GetPixel(100, 50) && GetPixel(104, 50));
  EXPECT_FALSE(GetPixel(105, 50) || GetPixel(107, 50));
  EXPECT_TRUE(GetPixel(108, 50));

  // Going back to solid must leave no gaps behind from the dashed style.
  SetLineStyle(SolidLn, 0xFFFE, 1);
  Line(100, 70, 140, 70);
  for (int k = 0; k <= 40; ++k) EXPECT_NE(GetPixel(100 + k, 70), 0);
}

// Comparing the full set also shows that nothing is drawn inside the outline or beyond its
// corners.
TEST_F(GraphicsTest, RectangleIsItsFourSidesForAnyCornerOrder) {
  const int corners[][4] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}};
  for (const auto& c : corners) {
    InitGraph();
    SetColor(12);
    Rectangle(c[0], c[1], c[2], c[3]);
    PixelSet expected;
    for (int x = 10; x <= 30; ++x) expected.insert({x, 20}), expected.insert({x, 40});
    for (int y = 20; y <= 40; ++y) expected.insert({10, y}), expected.insert({30, y});
    EXPECT_EQ(LitPixels(), expected);
    EXPECT_EQ(GetPixel(10, 20), 12);
    EXPECT_EQ(GetPixel(20, 30), 0);
  }
}

TEST_F(GraphicsTest, BarFillsBothCornersInclusiveWithoutOutline) {
  // Colour 15 differs from the fill colour 2, so an outline in the drawing colour would show at
  // the corners checked below.
  SetColor(15);
  const int corners[][4] = {{5, 6, 9, 8}, {9, 8, 5, 6}, {5, 8, 9, 6}};
  for (const auto& c : corners) {
    InitGraph();
    SetColor(15);
    SetFillStyle(SolidFill, 2);
    Bar(c[0], c[1], c[2], c[3]);
    PixelSet expected;
    for (int y = 6; y <= 8; ++y)
      for (int x = 5; x <= 9; ++x) expected.insert({x, y});
    EXPECT_EQ(LitPixels(), expected);
    EXPECT_EQ(GetPixel(5, 6), 2);
    EXPECT_EQ(GetPixel(9, 8), 2);
  }
  // Pattern 0 fills with black whatever colour is given.
  SetFillStyle(EmptyFill, 9);
  // Works on the bar left by the last pass of the loop: two pixels are blackened, and the ones on
  // either side must keep colour 2.
  Bar(6, 7, 7, 7);
  EXPECT_EQ(GetPixel(6, 7), 0);
  EXPECT_EQ(GetPixel(7, 7), 0);
  EXPECT_EQ(GetPixel(8, 7), 2);
  EXPECT_EQ(GetPixel(5, 7), 2);
}

TEST_F(GraphicsTest, BarIsClippedToTheScreen) {
  SetFillStyle(SolidFill, 5);
  // The visible part is x 0 to 3 and y 0 to 3, a square of 16 pixels in the corner. The next bar
  // leaves the same in the opposite corner.
  Bar(-2000000000, -5, 3, 3);
  Bar(636, 476, 2000000000, 2000000000);
  Bar(700, 10, 800, 20);  // wholly outside
  PixelSet expected;
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x <= 3; ++x) expected.insert({x, y});
  for (int y = 476; y <= 479; ++y)
    for (int x = 636; x <= 639; ++x) expected.insert({x, y});
  EXPECT_EQ(LitPixels(), expected);
}

TEST_F(GraphicsTest, TextDrawsOnlyTheGlyphPixels) {
  // A coloured background shows whether a glyph's unset pixels are left alone; on a black screen,
  // painting them black would go unnoticed.
  SetFillStyle(SolidFill, 4);
  Bar(0, 0, 100, 20);
  SetColor(14);
  // Codes outside 32..126 draw nothing but take their place.
  const std::string_view text("Ab\x01 g\xC8~", 7);
  OutTextXY(3, 5, text);
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    // The cast keeps \xC8 at 200 where char is signed.
    const int code = static_cast<unsigned char>(text[i]);
    const bool drawable = code >= kFontFirst && code <= kFontLast;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // Testing drawable first keeps codes outside the font from indexing the table. The top bit
        // of a glyph row is its leftmost pixel.
        const bool set = drawable && (kFont8x8[code - kFontFirst][row] & (0x80 >> col)) != 0;
        ASSERT_EQ(GetPixel(3 + 8 * i + col, 5 + row), set ? 14 : 4)
            << "char " << i << " row " << row << " col " << col;
      }
    }
  }
  EXPECT_EQ(GetPixel(2, 5), 4);
  // Seven characters of 8 pixels from x = 3 end at x = 58, so x = 59 is the first column past the
  // text.
  EXPECT_EQ(GetPixel(3 + 8 * 7, 5), 4);
}

TEST_F(GraphicsTest, TextIsClippedAtEveryEdge) {
  SetColor(15);
  // At x = -4 the left half of the first letter is cut off. At x = 636 four columns of it remain
  // and the second letter is wholly outside.
  const int places[][2] = {{-4, 100}, {636, 100}, {300, -3}, {300, 476}, {-2000000000, 0}};
  for (const auto& p : places) {
    InitGraph();
    SetColor(15);
    OutTextXY(p[0], p[1], "MW");
    PixelSet expected;
    for (int i = 0; i < 2; ++i) {
      const std::uint8_t* glyph = kFont8x8["MW"[i] - kFontFirst];
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          const std::int64_t x = std::int64_t{p[0]} + 8 * i + col, y = p[1] + row;
          if ((glyph[row] & (0x80 >> col)) != 0 && OnScreen(x, y))
            expected.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    EXPECT_EQ(LitPixels(), expected) << p[0] << "," << p[1];
  }
}

TEST_F(GraphicsTest, LinesAreClippedAtEveryEdge) {
  // Besides lines that cross one edge or two, these include lines wholly outside, lines along the
  // border rows and columns, and lines one pixel beyond them at x = -1 and x = 640.
  const int lines[][4] = {
      {-50, 100, 60, 130},    {600, 200, 700, 180},  {100, -40, 130, 50},   {400, 450, 380, 530},
      {-10, -10, 20, 25},     {630, 470, 650, 490},  {-30, 240, 670, 250},  {320, -30, 330, 510},
      {-100, 500, 700, -20},  {-5, -5, -1, -100},    {700, 10, 900, 300},   {10, 481, 600, 900},
      {-300, -10, 900, -1},   {-300, 600, 900, 480}, {639, -100, 639, 600}, {-100, 0, 800, 0},
      {-100, 479, 800, 479},  {0, -100, 0, 600},     {-1, -100, -1, 600},   {640, 0, 640, 479},
      {-200, 100, 300, -200},
  };
  for (const bool dashed : {false, true}) {
    for (const auto& l : lines) {
      SCOPED_TRACE(::testing::Message() << (dashed ? "dashed " : "solid ") << l[0] << "," << l[1]
                                        << " - " << l[2] << "," << l[3]);
      InitGraph();
      SetColor(15);
      SetLineStyle(dashed ? DashedLn : SolidLn, 0xFFFE, 1);
      Line(l[0], l[1], l[2], l[3]);
      // Clipping must not restart the dashes at the screen's edge. For the dashed line from
      // (-100,0) to (800,0), x = 0 is step 100, which is 4 within the pattern and lit, while x = 1
      // is 5 within it and dark.
      EXPECT_EQ(LitPixels(), SlowReference(l[0], l[1], l[2], l[3], dashed));
      InitGraph();
      SetColor(15);
      SetLineStyle(dashed ? DashedLn : SolidLn, 0xFFFE, 1);
      Line(l[2], l[3], l[0], l[1]);
      // The dashes restart at the other end; the solid pixels are the same.
      EXPECT_EQ(LitPixels(), dashed ? SlowReference(l[2], l[3], l[0], l[1], true)
                                    : SlowReference(l[0], l[1], l[2], l[3], false));
    }
  }
}

TEST_F(GraphicsTest, HugeCoordinatesDrawTheVisiblePartOnly) {
  EXPECT_EQ(DrawAlone(-2000000000, 5, 2000000000, 7),
            VisibleReference(-2000000000, 5, 2000000000, 7));
  PixelSet row6;
  for (int x = 0; x < kScreenWidth; ++x) row6.insert({x, 6});
  // At x = 0 the line is 2000000000 steps in, and its offset is (8000000000 + 4000000000) /
  // 8000000000 = 1, so y is 6. The few hundred steps across the screen are far too few to change
  // that.
  EXPECT_EQ(DrawAlone(-2000000000, 5, 2000000000, 7), row6);

  // Many far-reaching lines: a walk over the whole length would take hours.
  const int extremes[] = {-2147483647 - 1, -2000000000, -1234567,  0, 100, 479, 639,
                          987654,          2000000000,  2147483647};
  for (const int a : extremes) {
    for (const int b : extremes) {
      for (const auto& [c, d] : {Pixel{-2147483647 - 1, 2147483647}, Pixel{300, -5}, Pixel{7, 9}}) {
        SCOPED_TRACE(::testing::Message() << a << "," << c << " - " << b << "," << d);
        ASSERT_EQ(DrawAlone(a, c, b, d), VisibleReference(a, c, b, d));
        // The same numbers with x and y exchanged, so the extreme values also fall on the other
        // axis.
        ASSERT_EQ(DrawAlone(c, a, d, b), VisibleReference(c, a, d, b));
      }
    }
  }
  // A moderately long line checked against the full walk.
  EXPECT_EQ(DrawAlone(-300000, -1000, 300000, 1400),
            SlowReference(-300000, -1000, 300000, 1400, false));
  EXPECT_EQ(DrawAlone(100, -250000, 500, 250000), SlowReference(100, -250000, 500, 250000, false));
  // Shows that the comparison two steps above was not between two empty sets.
  EXPECT_FALSE(DrawAlone(-300000, -1000, 300000, 1400).empty());
}

TEST_F(GraphicsTest, CrossingLinesRedrawnInTurnAreNoChange) {
  // Two lines of different colours cross; drawing both again in the same
  // order flips the crossing pixel and back, which is the same picture.
  SetColor(12);
  Line(10, 100, 300, 100);
  SetColor(7);
  Line(150, 10, 150, 300);
  // Takes the change made by the first drawing, so that the loop starts with none pending.
  EXPECT_TRUE(TakeScreenChanged());
  for (int pass = 0; pass < 3; ++pass) {
    SetColor(12);
    // Turns the crossing pixel (150,100) from 7 to 12, and the second line turns it back to 7. A
    // report based on single writes, not on the resulting picture, would see a change here.
    Line(10, 100, 300, 100);
    SetColor(7);
    Line(150, 10, 150, 300);
    EXPECT_FALSE(TakeScreenChanged()) << "pass " << pass;
  }
}

TEST_F(GraphicsTest, AFreshScreenCountsAsChangedOnce) {
  InitGraph();
  EXPECT_TRUE(TakeScreenChanged());
  EXPECT_FALSE(TakeScreenChanged());
}

TEST_F(GraphicsTest, ScreenChangesOnlyWhenAPixelChangesValue) {
  // The new screen from SetUp counts as a change, which has to be taken before the checks can
  // begin.
  TakeScreenChanged();
  EXPECT_FALSE(TakeScreenChanged());
  SetColor(3);
  Line(10, 10, 200, 100);
  EXPECT_TRUE(TakeScreenChanged());
  EXPECT_FALSE(TakeScreenChanged());
  Line(10, 10, 200, 100);  // the same pixels again
  Line(200, 100, 10, 10);
  // A rectangle of one point, lying on the start of the line, which already has colour 3.
  Rectangle(10, 10, 10, 10);
  EXPECT_FALSE(TakeScreenChanged());
  SetColor(4);
  // Recolours a single pixel, the end of the earlier line, from 3 to 4; that is enough to count.
  Line(200, 100, 200, 100);
  EXPECT_TRUE(TakeScreenChanged());

  SetFillStyle(SolidFill, 0);
  Bar(300, 300, 310, 310);  // black on black
  EXPECT_FALSE(TakeScreenChanged());
  SetFillStyle(SolidFill, 6);
  Bar(300, 300, 310, 310);
  EXPECT_TRUE(TakeScreenChanged());
  Bar(310, 310, 300, 300);
  EXPECT_FALSE(TakeScreenChanged());

  SetColor(1);
  OutTextXY(20, 400, "Zoom");
  EXPECT_TRUE(TakeScreenChanged());
  OutTextXY(20, 400, "Zoom");
  OutTextXY(-100, -100, "off screen");
  Line(-10, -10, -5, -20);
  EXPECT_FALSE(TakeScreenChanged());
}

// The lines with both ends on the screen, drawn the short way (the board's
// connections every pass) and with Line, in random sequences of colours and
// directions: rows, columns, diagonals, single pixels, long and short ones.
TEST_F(GraphicsTest, LinesOnTheScreenDrawWhatLineDraws) {
  // A fixed seed, so a failing round can be repeated with the same C library.
  std::srand(5);
  auto coordinate = [](int limit) { return std::rand() % limit; };
  for (int round = 0; round < 40; ++round) {
    struct Segment {
      int x1, y1, x2, y2, colour;
    };
    std::vector<Segment> segments;
    for (int i = 0; i < 300; ++i) {
      Segment s{coordinate(kScreenWidth), coordinate(kScreenHeight), 0, 0, coordinate(16)};
      // A third of the lines each move up to 4, 40 or 700 pixels along an axis; 700 is more than
      // the screen's width, so the long ones can span it.
      const int reach = i % 3 == 0 ? 4 : (i % 3 == 1 ? 40 : 700);
      // The random term runs from -reach to reach: for a reach of 4, a remainder of 0 to 8 less 4.
      // The clamp keeps the second end on the screen, as the short way is for lines with both ends
      // there.
      s.x2 = std::clamp(s.x1 + coordinate(2 * reach + 1) - reach, 0, kScreenWidth - 1);
      s.y2 = std::clamp(s.y1 + coordinate(2 * reach + 1) - reach, 0, kScreenHeight - 1);
      // Makes rows of every seventh line and columns of every eleventh. Where both apply, as at 0
      // and 77, the segment is a single pixel.
      if (i % 7 == 0) s.y2 = s.y1;
      if (i % 11 == 0) s.x2 = s.x1;
      segments.push_back(s);
    }
    InitGraph();
    for (const Segment& s : segments) {
      SetColor(s.colour);
      Line(s.x1, s.y1, s.x2, s.y2);
    }
    // Copied because the next InitGraph clears the screen these bytes come from.
    const std::vector<std::uint8_t> general(ScreenPixels(),
                                            ScreenPixels() + kScreenWidth * kScreenHeight);
    InitGraph();
    // Supplies the pointer that PutLineOnScreen draws through.
    std::uint8_t* screen = BeginLinesOnScreen();
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Segment& s = segments[i];
      // The two short routines take turns on one picture, so each also draws over the other's
      // pixels. PutLineOnScreen is given its colour, while LineOnScreen uses the one from
      // SetColor.
      if (i % 2 == 0) {
        PutLineOnScreen(screen, s.x1, s.y1, s.x2, s.y2, static_cast<std::uint8_t>(s.colour));
      } else {
        SetColor(s.colour);
        LineOnScreen(s.x1, s.y1, s.x2, s.y2);
      }
    }
    const std::vector<std::uint8_t> fast(ScreenPixels(),
                                         ScreenPixels() + kScreenWidth * kScreenHeight);
    // Compares colour values and not just lit pixels, since where segments overlap the last one
    // drawn must win.
    ASSERT_EQ(fast, general) << "round " << round;
    EXPECT_TRUE(TakeScreenChanged());
  }
}

// A band of rows walked alone (the record of the topmost connections made
// in bands) has the pixels of the whole line's walk that lie in its rows,
// in the same order: for lines of every slope, exact half-way steps among
// them, and bands of one row, of a few, beyond the line and of the screen.
TEST(LineRowsTest, ABandWalksThePixelsOfTheWholeWalkInItsRows) {
  std::srand(31);
  auto coordinate = [](int limit) { return std::rand() % limit; };
  std::vector<std::array<int, 4>> lines = {{0, 0, 4, 1},       {5, 5, 9, 7},      {10, 10, 12, 13},
                                           {600, 10, 20, 470}, {300, 400, 1, 61}, {7, 9, 7, 9},
                                           {0, 479, 639, 0},   {20, 30, 620, 30}, {50, 0, 50, 479}};
  for (int i = 0; i < 400; ++i) {
    const int x = coordinate(kScreenWidth), y = coordinate(kScreenHeight);
    const int reach = i % 2 == 0 ? 12 : 700;
    lines.push_back({x, y, std::clamp(x + coordinate(2 * reach + 1) - reach, 0, kScreenWidth - 1),
                     std::clamp(y + coordinate(2 * reach + 1) - reach, 0, kScreenHeight - 1)});
  }
  for (const auto& [x1, y1, x2, y2] : lines) {
    std::vector<int> whole;
    // The walk hands each pixel to the callback as an offset into the screen, y * kScreenWidth +
    // x, and draws nothing, so this test needs no InitGraph.
    WalkLineOnScreen(x1, y1, x2, y2, [&](int offset) { whole.push_back(offset); });
    const int lo = std::min(y1, y2), hi = std::max(y1, y2);
    // Some bands reach above row 0 or below the last row. For a level line, lo + 1 to hi - 1 has
    // its top below its bottom, and such a band must give no pixels.
    const int bands[][2] = {{lo, lo},
                            {hi, hi},
                            {(lo + hi) / 2, (lo + hi) / 2 + 3},
                            {lo + 1, hi - 1},
                            {0, kScreenHeight - 1},
                            {hi + 1, hi + 5},
                            {lo - 4, lo - 1},
                            {lo - 3, lo + 2}};
    for (const auto& [top, bottom] : bands) {
      SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " to " << x2 << "," << y2 << ", rows "
                                        << top << ".." << bottom);
      std::vector<int> expected;
      for (int offset : whole) {
        // For the line (0,0) to (4,1) the pixels are at offsets 0, 1, 642, 643 and 644. The band
        // of row 0 alone keeps the first two, and the band of row 1 the other three.
        const int row = offset / kScreenWidth;
        if (row >= top && row <= bottom) expected.push_back(offset);
      }
      std::vector<int> band;
      const int count = WalkLineRowsOnScreen(x1, y1, x2, y2, top, bottom,
                                             [&](int offset) { band.push_back(offset); });
      ASSERT_EQ(band, expected);
      // The return value is the number of pixels handed over, 0 for a band the line does not
      // touch.
      EXPECT_EQ(count, static_cast<int>(expected.size()));
    }
  }
}

TEST_F(GraphicsTest, DashedLinesOnTheScreenStayDashed) {
  SetLineStyle(DashedLn, 0xFFFE, 1);
  LineOnScreen(300, 100, 10, 90);
  const PixelSet dashed = LitPixels();
  // The line is given from its right end, so the dashes must count from (300,100) here as they do
  // in Line.
  EXPECT_EQ(dashed, SlowReference(300, 100, 10, 90, true));
}

TEST_F(GraphicsTest, ColoursAreTheSixteenIndices) {
  SetColor(13);
  EXPECT_EQ(GetColor(), 13);
  Line(1, 1, 1, 1);
  EXPECT_EQ(GetPixel(1, 1), 13);
  // Entry 6 has half as much green as red, which makes it brown and not a dark yellow.
  EXPECT_EQ(kPalette[6][0], 170);
  EXPECT_EQ(kPalette[6][1], 85);
  EXPECT_EQ(kPalette[6][2], 0);
  EXPECT_EQ(kPalette[9][2], 255);
  EXPECT_EQ(kPalette[15][1], 255);
}

TEST(FontTest, EveryPrintableGlyphIsDistinctAndVisible) {
  const int count = kFontLast - kFontFirst + 1;
  for (int a = 0; a < count; ++a) {
    const bool blank =
        std::all_of(kFont8x8[a], kFont8x8[a] + 8, [](std::uint8_t r) { return r == 0; });
    // The space must be blank and no other glyph may be, so a character left out of the table is
    // noticed.
    EXPECT_EQ(blank, a + kFontFirst == ' ') << "glyph " << char(a + kFontFirst);
    // Starting after a compares each pair once and never a glyph with itself.
    for (int b = a + 1; b < count; ++b) {
      EXPECT_FALSE(std::equal(kFont8x8[a], kFont8x8[a] + 8, kFont8x8[b]))
          << char(a + kFontFirst) << " and " << char(b + kFontFirst) << " look the same";
    }
  }
}

}  // namespace
