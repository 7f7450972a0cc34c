// Conversions between pixels and world coordinates, zoom, pan and grid.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "program_fixture.h"
#include "view/commands.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

// Tests set the view's shared state (zoom, origin, grid) directly, call a conversion or a view
// command, and read the state back. The expected numbers follow from world = origin + (pixel -
// centre) * 100 / zoom, with the centre at pixel (320, 180) and y growing downwards. They count on
// the fixture to start each test at 100 % with the origin at (0, 0). The rounding test at the end
// needs no view and so no fixture.
class ViewTest : public ScreenTest {};

struct ConversionCase {
  int zoom;
  int column, row;
  double worldX, worldY;
};

TEST_F(ViewTest, ScreenToWorldAtSeveralZooms) {
  // At 50 % a pixel spans two world units: column 300 is 20 pixels left of the centre, so -40, and
  // row 200 is 20 below it, so 40.
  const ConversionCase cases[] = {
      {100, 320, 180, 0.0, 0.0}, {100, 330, 170, 10.0, -10.0}, {200, 330, 180, 5.0, 0.0},
      {50, 330, 180, 20.0, 0.0}, {50, 300, 200, -40.0, 40.0},
  };
  for (const ConversionCase& c : cases) {
    zoom = static_cast<std::uint16_t>(c.zoom);
    EXPECT_DOUBLE_EQ(ScreenToWorldX(c.column), c.worldX) << "zoom " << c.zoom;
    EXPECT_DOUBLE_EQ(ScreenToWorldY(c.row), c.worldY) << "zoom " << c.zoom;
  }
}

TEST_F(ViewTest, WorldToScreenRoundsHalvesAwayFromZero) {
  EXPECT_EQ(WorldToScreen(originX, originX, centreX), 320);
  zoom = 50;                                        // one world unit is half a pixel
  EXPECT_EQ(WorldToScreen(1.0, 0.0, 320), 321);     // 320.5
  EXPECT_EQ(WorldToScreen(-1.0, 0.0, 320), 320);    // 319.5 rounds up
  // The negative centre is what tells the two roundings apart: adding a half and taking the floor
  // would give -320 here, yet still pass the 319.5 case.
  EXPECT_EQ(WorldToScreen(-1.0, 0.0, -320), -321);  // -320.5 rounds away
}

TEST_F(ViewTest, WorldToScreenDoesNotWrapFarOutside) {
  zoom = 990;
  // 1e9 units at 990 % are 9.9e9 pixels, more than 32 bits can hold, so the result must stay wide
  // until it is clipped or compared.
  const WidePixel far = WorldToScreen(1e9, 0.0, 320);
  EXPECT_GT(far, 1e9);
  EXPECT_LT(WorldToScreen(-1e9, 0.0, 320), -1e9);
}

TEST_F(ViewTest, ZoomStopsAtItsLimits) {
  // Steps are 10 points, so 89 calls reach 990 from 100 and 98 more reach 10; the rest must change
  // nothing.
  for (int i = 0; i < 200; ++i) ZoomIn();
  EXPECT_EQ(zoom, 990);
  for (int i = 0; i < 200; ++i) ZoomOut();
  EXPECT_EQ(zoom, 10);
  EXPECT_EQ(originX, 0.0);
}

TEST_F(ViewTest, PanStepDependsOnZoom) {
  const struct {
    int zoom;
    // The step is 200 / zoom rounded to a whole unit, but at least 1: 200 / 30 = 6.67 gives 7, 200
    // / 500 = 0.4 gives 1, and 134 and 133 lie on either side of 1.5.
    double step;
  } cases[] = {{100, 2}, {10, 20}, {30, 7}, {500, 1}, {134, 1}, {133, 2}};
  for (const auto& c : cases) {
    ResetView();
    zoom = static_cast<std::uint16_t>(c.zoom);
    Pan(PanDirection::Right);
    EXPECT_DOUBLE_EQ(originX, c.step) << "zoom " << c.zoom;
    Pan(PanDirection::Up);
    EXPECT_DOUBLE_EQ(originY, -c.step) << "zoom " << c.zoom;
  }
}

TEST_F(ViewTest, PanStopsBeyondTheBoundWithoutCuttingTheStep) {
  // A full step of 2 is still taken from 32766; the next one is refused whole, not shortened, and
  // so is the one from -32767 upwards.
  originX = 32766.0;
  Pan(PanDirection::Right);
  EXPECT_DOUBLE_EQ(originX, 32768.0);
  Pan(PanDirection::Right);
  EXPECT_DOUBLE_EQ(originX, 32768.0);
  originY = -32767.0;
  Pan(PanDirection::Up);
  EXPECT_DOUBLE_EQ(originY, -32767.0);
}

TEST_F(ViewTest, SnapToGrid) {
  const struct {
    double value, snapped;
  } cases[] = {{63.9, 0}, {64, 128}, {-64, -128}, {200, 256}, {-63.9, 0}, {1e12, 1e12}};
  gridOn = true;
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SnapToGrid(c.value), c.snapped) << c.value;
  gridOn = false;
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SnapToGrid(c.value), c.value) << c.value;
}

TEST_F(ViewTest, GridSizeCycles) {
  // The size starts at 128 and halves down to 4, then wraps round.
  const int expected[] = {64, 32, 16, 8, 4, 128, 64};
  for (int size : expected) {
    CycleGridSize();
    EXPECT_EQ(gridSize, size);
  }
}

TEST_F(ViewTest, RecentreRedrawsOnlyWhenTheOriginMoves) {
  MouseQueueMove(320, 180);
  MouseApplyQueued();
  Recentre();  // origin equals the recorded origin: no redraw
  EXPECT_FALSE(viewMoved);
  Pan(PanDirection::Right);
  // With the mouse at the centre again, the new origin equals the panned one, so only the
  // difference from the recorded origin can ask for a redraw.
  MouseQueueMove(320, 180);
  MouseApplyQueued();
  Recentre();  // after a pan the centre differs from the recorded origin
  EXPECT_TRUE(viewMoved);
  // The record has caught up with the pan step of 2, which is why the next call clears viewMoved.
  EXPECT_DOUBLE_EQ(recentreX, 2.0);
  Recentre();
  EXPECT_FALSE(viewMoved);
}

TEST_F(ViewTest, RecentreMovesTheMouseToTheCentre) {
  MouseQueueMove(400, 100);
  MouseApplyQueued();
  Recentre();
  // Pixel (400, 100) shows world (80, -80). That point becomes the origin and the mouse goes to
  // the centre, so it still points at the same place.
  EXPECT_DOUBLE_EQ(originX, 80.0);
  EXPECT_DOUBLE_EQ(originY, -80.0);
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 180);
}

// The wheel: the world point under the pointer stays under it, whatever the
// zoom, the origin and the pixel; at a zoom limit nothing moves at all.
TEST_F(ViewTest, WheelZoomKeepsTheWorldPointUnderThePixel) {
  struct Case {
    int zoom;
    double originX, originY;
    int notch, column, row;
    int zoomAfter;
  };
  // In the first case the pointer is over world (180, 120). At 110 % that lies 163.64 and 109.09
  // units from the centre, so the origin has to become about (16.36, 10.91).
  const Case cases[] = {
      {100, 0, 0, 1, 500, 300, 110},
      {100, 0, 0, -1, 500, 300, 90},
      {110, 3.25, -7.5, 1, 11, 349, 120},
      {730, -1234.5, 987.125, -1, 629, 10, 720},
      {20, 5e4, -5e4, -1, 320, 180, 10},
      {10, 0, 0, 1, 17, 23, 20},
      {980, 1.0 / 3, 2.0 / 3, 1, 100, 50, 990},
  };
  for (const Case& c : cases) {
    zoom = static_cast<std::uint16_t>(c.zoom);
    originX = c.originX;
    originY = c.originY;
    // Both must be read before the zoom changes, as they are the point to be kept.
    const double x = ScreenToWorldX(c.column);
    const double y = ScreenToWorldY(c.row);
    ZoomAtPixel(c.notch, c.column, c.row);
    EXPECT_EQ(zoom, c.zoomAfter) << c.zoom;
    // Within half a pixel, and to the three decimals of the status bar.
    EXPECT_EQ(WorldToScreen(x, originX, centreX), c.column) << c.zoom;
    EXPECT_EQ(WorldToScreen(y, originY, centreY), c.row) << c.zoom;
    EXPECT_NEAR(ScreenToWorldX(c.column), x, 1e-7) << c.zoom;
    EXPECT_NEAR(ScreenToWorldY(c.row), y, 1e-7) << c.zoom;
  }
  for (const int limit : {990, 10}) {
    zoom = static_cast<std::uint16_t>(limit);
    // Neither value is exact in binary and both are compared exactly, so working the origin out
    // again at a limit could show as a tiny drift.
    originX = 0.1;
    originY = -0.7;
    ZoomAtPixel(limit == 990 ? 1 : -1, 631, 11);
    EXPECT_EQ(zoom, limit);
    EXPECT_EQ(originX, 0.1);
    EXPECT_EQ(originY, -0.7);
  }
}

// The middle button: the world point under the press follows the pointer.
TEST_F(ViewTest, MiddleDragMovesTheOriginByTheDraggedDistance) {
  EXPECT_FALSE(DragViewTo(300, 250)) << "no drag without a press";
  EXPECT_EQ(originX, 0.0);
  StartViewDrag(200, 200);
  EXPECT_FALSE(DragViewTo(200, 200));
  EXPECT_TRUE(DragViewTo(300, 250));
  EXPECT_EQ(originX, -100.0);
  EXPECT_EQ(originY, -50.0);
  // The origin is the one at the press plus the way back to it: 200 - 150 = 50 and 200 - 100 =
  // 100.
  EXPECT_TRUE(DragViewTo(150, 100));
  EXPECT_EQ(originX, 50.0);
  EXPECT_EQ(originY, 100.0);
  EndViewDrag();
  EXPECT_FALSE(DragViewTo(0, 0));
  EXPECT_EQ(originX, 50.0);

  ResetView();
  zoom = 200;  // the pointer moves twice as many pixels as the world units
  StartViewDrag(200, 200);
  DragViewTo(300, 250);
  EXPECT_EQ(originX, -50.0);
  EXPECT_EQ(originY, -25.0);
}

}  // namespace

namespace {

TEST(RoundHalfAway, MatchesStdRoundEverywhere) {
  // 0.49999999999999994 + 0.5 rounds to 1.0 in a double, so adding a half and cutting would fail
  // there. From 4503599627370496 (2 to the 52nd) on, doubles have no fraction, and 1e300 fits no
  // integer type.
  const double cases[] = {0.0,
                          -0.0,
                          0.5,
                          -0.5,
                          1.5,
                          -1.5,
                          2.5,
                          -2.5,
                          0.49999999999999994,
                          -0.49999999999999994,
                          4503599627370495.5,
                          4503599627370496.0,
                          9007199254740993.0,
                          1e300,
                          -1e300,
                          123.4999,
                          -123.5001};
  for (double v : cases) EXPECT_EQ(RoundHalfAway(v), std::round(v)) << v;
  // NaN equals nothing, itself included, so it cannot go in the table.
  EXPECT_TRUE(std::isnan(RoundHalfAway(std::nan(""))));
  EXPECT_EQ(RoundHalfAway(INFINITY), INFINITY);
}

}  // namespace
