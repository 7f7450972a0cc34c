/*
 * Rasterises a disc once per sub-pixel position of its centre and keeps the result in the caller's
 * DiscStamps for later calls. The radius must stay fixed once a stamp is filled, since a filled
 * stamp is returned as it is.
 */
#include "raster/disc_stamps.h"

#include <cmath>

#include "raster/pixel_coverage.h"

namespace {

// Its square must match the 64 entries of DiscStamps::stamps.
constexpr int kSteps = 8;  // positions a pixel across

// Pixels between the stamp's edge and the pixel holding the centre.
int Border(double radius) { return static_cast<int>(std::ceil(radius + kPixelReach)) + 1; }

void MakeStamp(DiscStamp& stamp, double radius, int stepX, int stepY) {
  const int border = Border(radius);
  stamp.size = 2 * border + 1;
  stamp.levels.assign(static_cast<std::size_t>(stamp.size) * stamp.size, 0);
  const Vec centre{border + (stepX + 0.5) / kSteps, border + (stepY + 0.5) / kSteps};
  const Capsule disc = MakeCapsule(centre, centre, radius);
  for (int y = 0; y < stamp.size; ++y) {
    for (int x = 0; x < stamp.size; ++x) {
      const double coverage = disc.Coverage({x + 0.5, y + 0.5});
      stamp.levels[static_cast<std::size_t>(y) * stamp.size + x] =
          static_cast<std::uint8_t>(std::min(coverage, 1.0) * 255 + 0.5);
    }
  }
}

}  // namespace

const DiscStamp& StampFor(DiscStamps& discs, double x, double y, int& left, int& top) {
  const double column = std::floor(x), row = std::floor(y);
  // For x = -1e-20 the floor is -1 and the difference rounds to 1.0, which gives step 8; the min
  // holds it at 7.
  const int stepX = std::min(kSteps - 1, static_cast<int>((x - column) * kSteps));
  const int stepY = std::min(kSteps - 1, static_cast<int>((y - row) * kSteps));
  DiscStamp& stamp = discs.stamps[stepY * kSteps + stepX];
  if (stamp.levels.empty()) MakeStamp(stamp, discs.radius, stepX, stepY);
  // Lays stamp pixel (border, border) on the pixel holding the centre.
  left = static_cast<int>(column) - Border(discs.radius);
  top = static_cast<int>(row) - Border(discs.radius);
  return stamp;
}
