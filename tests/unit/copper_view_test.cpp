// The copper view (F2) measured on fixture boards: tracks as bands of their
// width, pads as discs with their holes and mask openings, which points are
// pads, and the board's edge where the settings put it. The lengths expected
// come from the settings in millimetres and the zoom, not from the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "copper_screen.h"
#include "edit/state.h"
#include "model/board_edge.h"
#include "model/board_revision.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "render/board_view.h"
#include "render/state.h"
#include "view/state.h"

namespace {

constexpr double kMil = 0.0254;                // mm, the default unit
constexpr double kPitchUnit = 0.0396875;       // mm: 64 units are 2.54 mm
constexpr int kCentreX = 320, kCentreY = 180;  // where the origin (0, 0) is drawn

std::int64_t Picometres(double mm) { return std::llround(mm * 1e9); }

class CopperViewTest : public DrawingTest {
 protected:
  void NewBoardToDraw() {
    ResetProgramState();
    InitGraph();
    NewDrawing();
  }
  FabSettings& Fab() { return currentBoard->fab; }
  // The board in the copper view at the zoom, the world origin in the
  // middle of the drawing area.
  void ShowCopper(int z) {
    NoteBoardChanged(currentBoard);  // the settings were set by hand
    zoom = static_cast<std::uint16_t>(z);
    originX = 0;
    originY = 0;
    copperView = true;
    RedrawBoard();
  }
};

// Where the centre of pixel (x, y) lies in the world's units of the view, as
// pixels from the origin's point: the origin is drawn in pixel (320, 180),
// whose square reaches from 320 to 321.
double FromOriginX(int x) { return x + 0.5 - (kCentreX + 0.5); }
double FromOriginY(int y) { return y + 0.5 - (kCentreY + 0.5); }

bool InArea(int x, int y) { return x >= 10 && x <= 630 && y >= 10 && y <= 350; }

// ---------------------------------------------------------------- tracks

struct TrackCase {
  double widthMm;
  int zoom;
  double unitMm;
  int dx, dy;  // its direction
};

// The distance from the pixel's centre to the segment from a to b, all in
// pixels from the origin's point.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

TEST_F(CopperViewTest, ATrackCoversABandOfItsWidthAcrossItsLength) {
  const TrackCase cases[] = {
      {0.25, 100, kMil, 1, 0},        // 9.8 pixels
      {0.4, 250, kMil, 0, 1},         // 39.4
      {1.0, 40, kMil, 1, 1},          // 15.7, at 45 degrees
      {0.8, 990, kPitchUnit, 1, 0},   // 199.6
      {0.15, 100, kPitchUnit, 0, 1},  // 3.8
      {0.1, 30, kMil, 2, 1},          // 1.2, at 26.6 degrees
  };
  for (const TrackCase& c : cases) {
    NewBoardToDraw();
    Fab().unitPm = Picometres(c.unitMm);
    Fab().trackPm = Picometres(c.widthMm);
    Fab().pads = PadRule::None;
    const double scale = c.zoom / 100.0;
    const double width = c.widthMm / c.unitMm * scale;  // in pixels
    // Ends 140 pixels from the origin each way, along the direction.
    const double length = std::hypot(c.dx, c.dy);
    const double ex = 140 * c.dx / length, ey = 140 * c.dy / length;
    Join(PointAt(-ex / scale, -ey / scale), PointAt(ex / scale, ey / scale));
    ShowCopper(c.zoom);
    const std::string name = std::to_string(c.widthMm) + " mm at " + std::to_string(c.zoom) + " %";
    int wrong = 0;
    for (int y = 10; y <= 350; ++y) {
      for (int x = 10; x <= 630; ++x) {
        if (OnCross(x, y)) continue;
        const double d = DistanceToSegment(FromOriginX(x), FromOriginY(y), -ex, -ey, ex, ey);
        const bool copper = IsCopper(GetPixel(x, y));
        wrong += (d <= width / 2 - 1 && !copper) || (d >= width / 2 + 1 && copper);
      }
    }
    EXPECT_EQ(wrong, 0) << name;
    // Across a level or upright track, away from its round ends and the
    // cross's arms: a band of the width.
    if (c.dx != 0 && c.dy != 0) continue;
    const bool level = c.dy == 0;
    for (int along = -140 + static_cast<int>(width) + 2; along <= 140 - width - 2; ++along) {
      if (std::abs(along) <= 31) continue;
      int count = 0;
      for (int across = -170; across <= 170; ++across) {
        const int x = kCentreX + (level ? along : across);
        const int y = kCentreY + (level ? across : along);
        if (InArea(x, y)) count += IsCopper(GetPixel(x, y));
      }
      EXPECT_NEAR(count, width, 1.0) << name << ", at " << along;
    }
  }
}

TEST_F(CopperViewTest, ADiagonalTrackCrossesEachColumnOverItsWidthOverTheCosine) {
  Fab().trackPm = Picometres(0.5);
  Fab().pads = PadRule::None;
  Join(PointAt(-100, -50), PointAt(100, 50));  // 2 across for 1 down
  ShowCopper(100);
  const double width = 0.5 / kMil;
  const double span = width * std::hypot(2.0, 1.0) / 2.0;  // a column's stretch of the band
  for (int x = kCentreX - 80; x <= kCentreX + 80; ++x) {
    if (std::abs(x - kCentreX) <= 31) continue;
    int count = 0;
    for (int y = 10; y <= 350; ++y) count += IsCopper(GetPixel(x, y));
    EXPECT_NEAR(count, span, 1.0) << "column " << x;
  }
}

// Tracks to points billions of pixels away, nearly level: their rows of
// the area are crossed far beside it as well as inside it.
TEST_F(CopperViewTest, TracksToFarPointsShowTheirPartInView) {
  Fab().pads = PadRule::None;
  Join(PointAt(0, -10), PointAt(3e9, -9.8));
  Join(PointAt(-3e9, 10), PointAt(1e12, 10.2));
  ShowCopper(990);
  const double width = 0.25 / kMil * 9.9;
  // The first from the origin to the right, the second across.
  for (int x = 20; x <= 620; x += 20) {
    int upper = 0, lower = 0;
    for (int y = 10; y <= 350; ++y) (y < kCentreY ? upper : lower) += IsCopper(GetPixel(x, y));
    if (x > kCentreX) {
      EXPECT_NEAR(upper, width, 1.0) << "column " << x;
    } else if (x < kCentreX - width / 2 - 1) {  // beyond its round end
      EXPECT_EQ(upper, 0) << "column " << x;
    }
    EXPECT_NEAR(lower, width, 1.0) << "column " << x;
  }
}

// Points at the far end of what a double holds: a track to one from the view
// shows its part in view; one between two such points, whose distance no
// double holds, and one to a point that is no number show nowhere.
TEST_F(CopperViewTest, TracksToAstronomicallyFarPointsDrawNoNonsense) {
  Fab().pads = PadRule::None;
  Join(PointAt(0, -30), PointAt(1e300, -30));
  Join(PointAt(-1e308, 10), PointAt(1e308, 10));
  Join(PointAt(0, -10), PointAt(std::nan(""), -10));
  Join(PointAt(0, 15), PointAt(INFINITY, 15));
  ShowCopper(400);
  const double width = 0.25 / kMil * 4;
  for (int x = 340; x <= 620; x += 40) {
    int count = 0;
    for (int y = 10; y <= 350; ++y) count += IsCopper(GetPixel(x, y));
    EXPECT_NEAR(count, width, 1.0) << "column " << x;
  }
}

// ------------------------------------------------------------------ pads

struct PadCase {
  double padMm, drillMm, maskMm;
  int zoom;
  double unitMm;
};

TEST_F(CopperViewTest, EveryPadIsADiscWithItsHoleAndItsMaskOpening) {
  const PadCase cases[] = {
      {1.6, 0.8, 0.05, 100, kMil},       // radius 31.5 pixels, drawn by stamps
      {1.6, 0.8, 0.05, 250, kMil},       // 78.7, drawn row by row
      {2.0, 1.0, 0.1, 40, kMil},         // 15.7
      {1.0, 0.3, 0.0, 400, kPitchUnit},  // 50.4, the opening on the pad's rim
      {0.6, 0.3, 0.05, 30, kMil},        // 3.5
  };
  for (const PadCase& c : cases) {
    NewBoardToDraw();
    Fab().unitPm = Picometres(c.unitMm);
    Fab().padPm = Picometres(c.padMm);
    Fab().drillPm = Picometres(c.drillMm);
    Fab().maskPm = Picometres(c.maskMm);
    const double scale = c.zoom / 100.0;
    const double pad = c.padMm / c.unitMm * scale / 2;
    const double hole = c.drillMm / c.unitMm * scale / 2;
    const double mask = (c.padMm + 2 * c.maskMm) / c.unitMm * scale / 2;
    // Three points without connections (pads by the rule of ends), apart
    // by more than their openings, on whole pixels.
    const int apart = static_cast<int>(std::ceil(2 * mask + 6));
    const int centres[3][2] = {{0, 0}, {-apart, 0}, {0, apart}};
    for (const auto& at : centres) PointAt(at[0] / scale, at[1] / scale);
    ShowCopper(c.zoom);
    const std::string name = std::to_string(c.padMm) + " mm at " + std::to_string(c.zoom) + " %";
    int wrong = 0;
    for (int y = 10; y <= 350; ++y) {
      for (int x = 10; x <= 630; ++x) {
        if (OnCross(x, y)) continue;
        double d = 1e9;
        for (const auto& at : centres) {
          d = std::min(d, std::hypot(FromOriginX(x) - at[0], FromOriginY(y) - at[1]));
        }
        const int colour = GetPixel(x, y);
        const bool ring = std::fabs(d - mask) <= 0.45;
        if (colour == kEdge) {
          wrong += d < mask + 1;  // the margin's rectangle lies beyond the pads
        } else if (ring) {
          wrong += colour != kMask;
        } else if (colour == kMask) {
          wrong += std::fabs(d - mask) > 1;
        } else if (d <= hole - 1) {
          wrong += colour != kHole;
        } else if (d >= hole + 1 && d <= pad - 1) {
          wrong += colour != kCopper;
        } else if (d >= pad + 1) {
          wrong += colour != 0;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << name;
  }
}

// Pads stand where the board's rule puts them: on the points where other
// than two ends meet, on all, on none, or on the points marked with V.
TEST_F(CopperViewTest, PadsStandWhereTheBoardsRuleSays) {
  Point* alone = PointAt(-150, -80);
  Point* left = PointAt(-100, 40);
  Point* middle = PointAt(0, 40);
  Point* right = PointAt(100, 40);
  Join(left, middle);
  Join(middle, right);
  left->markedPad = true;
  middle->markedPad = true;
  const struct {
    PadRule rule;
    bool alone, left, middle, right;
  } cases[] = {
      {PadRule::Ends, true, true, false, true},
      {PadRule::All, true, true, true, true},
      {PadRule::None, false, false, false, false},
      {PadRule::Marked, false, true, true, false},
  };
  // Between the hole and the rim, off the track: copper only with a pad.
  const double between = (1.6 + 0.8) / 4 / kMil;
  for (const auto& c : cases) {
    Fab().pads = c.rule;
    ShowCopper(100);
    const std::pair<Point*, bool> expected[] = {
        {alone, c.alone}, {left, c.left}, {middle, c.middle}, {right, c.right}};
    for (const auto& [p, pad] : expected) {
      const int x = kCentreX + static_cast<int>(p->x);
      const int y = kCentreY + static_cast<int>(p->y);
      const std::string where =
          "rule " + std::to_string(int(c.rule)) + ", point " + std::to_string(int(p->x));
      EXPECT_EQ(IsCopper(GetPixel(x, y + static_cast<int>(between))), pad) << where;
      // The hole in the middle; without a pad the track's copper, or nothing.
      const int centre = pad ? kHole : (p == alone ? 0 : kCopper);
      EXPECT_EQ(GetPixel(x, y), centre) << where;
    }
  }
}

// ------------------------------------------------------------------ edge

// The pixels of the edge colour, as a sorted list of (x, y).
std::vector<std::pair<int, int>> EdgePixels() {
  std::vector<std::pair<int, int>> pixels;
  for (int x = 10; x <= 630; ++x) {
    for (int y = 10; y <= 350; ++y) {
      if (GetPixel(x, y) == kEdge) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// The pixels of the rectangle's four sides, corners included.
std::vector<std::pair<int, int>> RectanglePixels(int left, int top, int right, int bottom) {
  std::vector<std::pair<int, int>> pixels;
  for (int x = left; x <= right; ++x) {
    for (int y = top; y <= bottom; ++y) {
      if (x == left || x == right || y == top || y == bottom) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// Without an edge group: the rectangle around all copper, the pads' discs
// and the tracks' widths included, grown by the margin.
TEST_F(CopperViewTest, WithoutAnEdgeGroupTheEdgeIsTheCoppersRectangleGrownByTheMargin) {
  PointAt(-100, -40);                       // a pad
  Join(PointAt(60, 50), PointAt(130, 50));  // a track between two pads
  Point* loop = PointAt(0, 20);
  Join(loop, loop);               // a point with two ends: no pad
  const double pad = 0.8 / kMil;  // radius in world units (and pixels at 100 %)
  for (const double margin : {2.0, 1.0, 0.5}) {
    std::string why;
    ASSERT_TRUE(SetFabSettingFromText(Fab(), FabSetting::EdgeMargin, std::to_string(margin), why))
        << why;
    ShowCopper(100);
    const double m = margin / kMil;
    auto column = [](double world) { return static_cast<int>(std::lround(kCentreX + world)); };
    auto row = [](double world) { return static_cast<int>(std::lround(kCentreY + world)); };
    EXPECT_EQ(EdgePixels(), RectanglePixels(column(-100 - pad - m), row(-40 - pad - m),
                                            column(130 + pad + m), row(50 + pad + m)))
        << "margin " << margin << " mm";
  }
  // The normal view draws no edge.
  copperView = false;
  RedrawBoard();
  EXPECT_TRUE(EdgePixels().empty());
}

// The edge group's closed outlines are the edge, drawn whole in the edge's
// colour; its outline of two vertices encloses nothing and stays an outline,
// as do the outlines of other groups.
TEST_F(CopperViewTest, TheEdgeGroupsClosedOutlinesAreTheEdge) {
  Group* edgeGroup = nullptr;
  NewGroup(edgeGroup, currentBoard, nullptr);
  RenameGroup(currentBoard, edgeGroup, "Okraj");
  Fab().edgeGroup = NameStr("Okraj");
  auto outline = [&](Group* group, std::vector<std::pair<int, int>> vertices) {
    Outline* o = nullptr;
    NewOutline(o, currentBoard, group);
    for (auto it = vertices.rbegin(); it != vertices.rend(); ++it) {
      OutlineVertex* v = nullptr;
      NewOutlineVertex(v, o, it->first, it->second);
    }
    return o;
  };
  Outline* cutOut = outline(edgeGroup, {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
  Outline* outer = outline(edgeGroup, {{-250, -150}, {250, -150}, {250, 150}, {-250, 150}});
  outline(edgeGroup, {{-200, 100}, {-100, 100}});
  outline(currentGroup, {{100, -100}, {200, -100}, {200, -20}});
  PointAt(150, 90);  // copper, which moves no edge of a group
  ShowCopper(100);
  std::vector<std::pair<int, int>> expected = RectanglePixels(70, 30, 570, 330);
  for (const auto& p : RectanglePixels(270, 130, 370, 230)) expected.push_back(p);
  std::sort(expected.begin(), expected.end());
  std::vector<std::pair<int, int>> drawn = EdgePixels();
  EXPECT_EQ(drawn, expected);
  // The other outlines dashed as ever: blue of another group, light cyan of
  // the current one.
  int blue = 0, cyan = 0;
  for (int x = 120; x <= 220; ++x) blue += GetPixel(x, 280) == 1;
  for (int x = 420; x <= 520; ++x) cyan += GetPixel(x, 80) == 11;
  EXPECT_GT(blue, 40);
  EXPECT_LT(blue, 90);
  EXPECT_GT(cyan, 40);
  EXPECT_LT(cyan, 90);

  const BoardEdge edge = FindBoardEdge(*currentBoard, currentBoard->fab);
  ASSERT_TRUE(edge.fromGroup);
  ASSERT_EQ(edge.rings.size(), 2u);
  EXPECT_EQ(edge.rings[0].outline, outer);
  EXPECT_EQ(edge.rings[1].outline, cutOut);
  EXPECT_DOUBLE_EQ(EnclosedArea(edge, edge.rings[0]), 500.0 * 300.0);

  // A named group without a closed outline leaves the rectangle.
  RenameGroup(currentBoard, edgeGroup, "Jina");
  const BoardEdge fallback = FindBoardEdge(*currentBoard, currentBoard->fab);
  EXPECT_FALSE(fallback.fromGroup);
  ASSERT_EQ(fallback.rings.size(), 1u);
  EXPECT_EQ(fallback.rings[0].outline, nullptr);
  EXPECT_EQ(fallback.rings[0].count, 4u);
}

// -------------------------------------------------------- colours, hover

// The track under the mouse white, the marked net yellow, the rest copper.
TEST_F(CopperViewTest, HoverAndTheMarkedNetKeepTheirOwnColours) {
  Fab().pads = PadRule::None;
  Connection* plain = Join(PointAt(-200, -60), PointAt(200, -60));
  Connection* marked = Join(PointAt(-200, 0), PointAt(200, 0));
  Connection* hovered = Join(PointAt(-200, 60), PointAt(200, 60));
  marked->netMark = 1;
  hoverConnection = hovered;
  ShowCopper(100);
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY - 60), kCopper);
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY), kMarked);
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY + 60), kHover);
  // A pass moves the hover by recolouring: the pixels of both tracks.
  hoverConnection = plain;
  DrawCopperHighlight();
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY - 60), kHover);
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY + 60), kCopper);
  hoverConnection = marked;
  DrawCopperHighlight();
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY - 60), kCopper);
  EXPECT_EQ(GetPixel(kCentreX + 100, kCentreY), kHover);
}

}  // namespace
