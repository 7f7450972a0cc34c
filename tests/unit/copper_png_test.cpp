// The copper view and the exported PNG are one drawing of the copper: the
// PNG exported at the resolution that matches the zoom, its grid of pixels
// laid on the screen's, is copper (smoothed at least halfway from the
// background to the copper) exactly where the copper view draws copper.
// The PNG is exported on white with the whole net marked, so that the blue
// channel, which the copper's colours (brown tracks, green pads) lack, says
// how much copper covers each pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "copper_screen.h"
#include "edit/net_marking.h"
#include "edit/state.h"
#include "export/board_geometry.h"
#include "export/picture.h"
#include "export/raster.h"
#include "model/board_revision.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "render/board_view.h"
#include "render/state.h"
#include "view/state.h"

namespace {

// The PNG of the current board, and where its pixels lie on the screen:
// screen pixel (x, y) shows PNG pixel (x - shiftX, y - shiftY).
struct AlignedPng {
  Raster png;
  PictureFrame frame{};
  double pixelsPerNm = 0;
  int shiftX = 0;
  int shiftY = 0;
};

class CopperPngTest : public DrawingTest {
 protected:
  // Exports the PNG at the resolution of the zoom (the board's unit is a
  // mil: 1000 dpi at 100 %), then sets the view of the copper view so that
  // the world point (x, y) is near the middle and the grids coincide.
  AlignedPng ExportAndView(int z, double x, double y) {
    const FabSettings& fab = currentBoard->fab;
    EXPECT_EQ(fab.unitPm, 25'400'000);
    ExportOptions options;
    options.format = ExportFormat::Png;
    options.unitPm = fab.unitPm;
    options.trackNm = fab.trackPm / 1000;
    options.padNm = fab.padPm / 1000;
    options.drillNm = fab.drillPm / 1000;
    options.pads = fab.pads;
    options.dpi = z * 10;
    options.light = true;
    AlignedPng aligned;
    ExportBoard board;
    std::string reason;
    EXPECT_TRUE(BuildExportBoard(currentBoard, currentGroup, options, board, reason)) << reason;
    EXPECT_TRUE(RasterisePicture(board, options, 0, aligned.png, reason)) << reason;
    aligned.frame = FrameOf(board, options);
    aligned.pixelsPerNm = options.dpi / 25'400'000.0;
    // The picture's left and top edges in world units (its y runs up).
    const double unitNm = fab.unitPm / 1000.0;
    const double left = aligned.frame.leftNm / unitNm;
    const double top = -aligned.frame.topNm / unitNm;
    const double scale = z / 100.0;
    aligned.shiftX = static_cast<int>(std::lround(320.5 - (x - left) * scale));
    aligned.shiftY = static_cast<int>(std::lround(180.5 - (y - top) * scale));
    zoom = static_cast<std::uint16_t>(z);
    originX = left + (320.5 - aligned.shiftX) / scale;
    originY = top + (180.5 - aligned.shiftY) / scale;
    NoteBoardChanged(currentBoard);
    copperView = true;
    RedrawBoard();
    return aligned;
  }
};

// The pixels of the drawing area where the copper view and the PNG differ
// about copper; the mask openings and the edge, drawn over the copper, and
// the centre cross are left out.
std::vector<std::pair<int, int>> Disagreements(const AlignedPng& a, int& compared) {
  std::vector<std::pair<int, int>> differ;
  compared = 0;
  for (int y = 10; y <= 350; ++y) {
    for (int x = 10; x <= 630; ++x) {
      const int colour = GetPixel(x, y);
      if (OnCross(x, y) || colour == kMask || colour == kEdge) continue;
      const int px = x - a.shiftX, py = y - a.shiftY;
      bool pngCopper = false;
      if (px >= 0 && px < a.png.width && py >= 0 && py < a.png.height) {
        const std::uint8_t blue =
            a.png.rgb[(static_cast<std::size_t>(py) * a.png.width + px) * 3 + 2];
        pngCopper = blue <= 127;
      }
      ++compared;
      if (pngCopper != IsCopper(colour)) differ.emplace_back(x, y);
    }
  }
  return differ;
}

// A disc whose centre lies on a boundary of the stamps' eighths of a pixel
// could land on either side in the two ways of reckoning its place.
void ExpectClearOfStampSteps(const AlignedPng& a, const Point* p) {
  const double unitNm = currentBoard->fab.unitPm / 1000.0;
  const double px = (std::llround(p->x * unitNm) - a.frame.leftNm) * a.pixelsPerNm;
  const double py = (a.frame.topNm + std::llround(p->y * unitNm)) * a.pixelsPerNm;
  for (const double v : {px, py}) {
    const double eighths = (v - std::floor(v)) * 8;
    EXPECT_GT(std::fabs(eighths - std::round(eighths)), 1e-6) << "choose another place";
  }
}

// Tracks at many angles, some overlapping, all of one net.
TEST_F(CopperPngTest, TracksAgreeWithThePng) {
  currentBoard->fab.pads = PadRule::None;
  Point* hub = PointAt(0, 0);
  for (int k = 0; k < 12; ++k) {
    const double angle = (k * 30 + 7) * M_PI / 180;
    const double length = 60 + 17 * k;
    Join(hub, PointAt(std::round(length * std::cos(angle)), std::round(length * std::sin(angle))));
  }
  // Parallel tracks closer than their width, and one along a whole pixel.
  for (int k = 0; k < 4; ++k) {
    Point* a = PointAt(-250, 100 + 7 * k);
    Join(a, PointAt(-120, 103 + 7 * k));
    Join(a, hub);
  }
  MarkNet(currentBoard, currentBoard->connections);
  // The newest connection is light red in the PNG: far from the view.
  Join(PointAt(900, 0), PointAt(950, 0));
  for (const int z : {100, 250}) {
    const AlignedPng png = ExportAndView(z, 0, 0);
    int compared = 0;
    const auto differ = Disagreements(png, compared);
    EXPECT_GT(compared, 200'000);
    EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ at " << z << " %, the first at "
                                << differ[0].first << "," << differ[0].second;
  }
}

// Pads at places between whole pixels, some overlapping, with their holes.
TEST_F(CopperPngTest, PadsAndHolesAgreeWithThePng) {
  std::vector<Point*> pads;
  for (int k = 0; k < 14; ++k) {
    pads.push_back(PointAt(-260 + 41.3 * k + 0.137 * k, (k % 3) * 47.7 - 60 + 0.291 * k));
  }
  for (const int z : {100, 250}) {
    const AlignedPng png = ExportAndView(z, z == 100 ? 0 : -150, 0);
    for (const Point* p : pads) ExpectClearOfStampSteps(png, p);
    int compared = 0;
    const auto differ = Disagreements(png, compared);
    EXPECT_GT(compared, 150'000);
    EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ at " << z << " %, the first at "
                                << differ[0].first << "," << differ[0].second;
  }
}

// A board of pads and the tracks between them. Where a track enters a pad,
// the PNG smooths the edges of both and a pixel that each covers less than
// half may come out more than half copper: only such pixels may differ.
TEST_F(CopperPngTest, ABoardAgreesWithThePngButWhereTracksEnterPads) {
  std::vector<Point*> row;
  for (int k = 0; k < 5; ++k) row.push_back(PointAt(-240 + 120 * k + 0.3, -40.6));
  Point* bend = PointAt(-100.4, 60.2);  // two ends: no pad
  for (int k = 0; k + 1 < 5; ++k) Join(row[k], row[k + 1]);
  Join(row[0], bend);
  Join(bend, row[3]);
  MarkNet(currentBoard, currentBoard->connections);
  // The newest connection, light red in the PNG, hidden under its pads.
  Join(PointAt(200.2, 90.4), PointAt(201.2, 90.4));
  const double pad = 0.8 / 0.0254;      // radius in world units
  const double track = 0.125 / 0.0254;  // half width
  const AlignedPng png = ExportAndView(100, 0, 0);
  int compared = 0;
  const auto differ = Disagreements(png, compared);
  const double originXAt = originX, originYAt = originY;
  for (const auto& [x, y] : differ) {
    // In world units at 100 %: the pixel's centre.
    const double wx = x + 0.5 - 320.5 + originXAt, wy = y + 0.5 - 180.5 + originYAt;
    bool nearRim = false;
    for (const Point* p = currentBoard->points; p != nullptr; p = p->next) {
      if (p->refCount != 2) nearRim |= std::fabs(std::hypot(wx - p->x, wy - p->y) - pad) <= 1.5;
    }
    bool nearTrackEdge = false;
    for (const Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
      const double dx = c->pointB->x - c->pointA->x, dy = c->pointB->y - c->pointA->y;
      const double t = std::clamp(
          ((wx - c->pointA->x) * dx + (wy - c->pointA->y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      const double d = std::hypot(wx - c->pointA->x - t * dx, wy - c->pointA->y - t * dy);
      nearTrackEdge |= std::fabs(d - track) <= 1.5;
    }
    EXPECT_TRUE(nearRim && nearTrackEdge) << "pixel " << x << "," << y;
  }
  EXPECT_GT(compared, 200'000);
  EXPECT_LE(differ.size(), 40u);
}

}  // namespace
