#pragma once
// Drawing of segments given in world coordinates, clipped to the drawing area.

#include "model/types.h"
#include "platform/graphics.h"
#include "view/transform.h"

inline constexpr int kAreaLeft = 10;
inline constexpr int kAreaTop = 10;
inline constexpr int kAreaRight = 630;
inline constexpr int kAreaBottom = 350;

// The pattern argument of every SetLineStyle: outlines and their band are
// dashed by it, everything else solid.
inline constexpr unsigned kLinePattern = 0xFFFE;

void DrawWorldLine(Float48 x1, Float48 y1, Float48 x2, Float48 y2);
// Same, for endpoints mapped to pixels and not yet rounded.
void DrawUnroundedSegment(double ux1, double uy1, double ux2, double uy2);

// A mapped pixel value twice over (2u, exact: doubling rounds nothing),
// rounded half away from zero for u >= 0: floor(u + 0.5) is
// (floor(2u) + 1) / 2, and truncation is floor here. One conversion.
inline int RoundTwiceNonNegative(double twice) { return (static_cast<int>(twice) + 1) >> 1; }

// The mapping of a view with scale and centre doubled: (x - origin) * 2s + 2c
// is exactly twice the pixel value, since doubling commutes with rounding.
struct TwiceMapping {
  double scale, originX, originY, centreX, centreY;
};
inline TwiceMapping Twice(const ScreenMapping& m) {
  return {2 * m.scale, m.originX, m.originY, 2.0 * m.centreX, 2.0 * m.centreY};
}

// Whether both ends, given twice over, round into the drawing area: a pixel
// rounds to 10 or more exactly when its value is 9.5 or more, and to 630 or
// less exactly when it is below 630.5. NaN is never inside.
inline bool TwiceRoundsInside(double x1, double y1, double x2, double y2) {
  constexpr double L = 2 * kAreaLeft - 1, R = 2 * kAreaRight + 1;
  constexpr double T = 2 * kAreaTop - 1, B = 2 * kAreaBottom + 1;
  // One branch for all eight tests: in view almost every segment passes.
  return static_cast<bool>((x1 >= L) & (x1 < R) & (x2 >= L) & (x2 < R) & (y1 >= T) & (y1 < B) &
                           (y2 >= T) & (y2 < B));
}

// The pixels of a segment's two ends.
struct PixelSegment {
  int x1, y1, x2, y2;
};

// The ends of what DrawUnroundedSegment draws: both in the drawing area,
// false when it draws nothing. A solid Line between them has the pixels
// drawn.
bool UnroundedToArea(double ux1, double uy1, double ux2, double uy2, PixelSegment& ends);

// Maps a segment; when both ends round into the drawing area, stores its
// pixels and returns true. Otherwise it is left to the clipping way.
inline bool MapInside(const TwiceMapping& m, Float48 x1, Float48 y1, Float48 x2, Float48 y2,
                      PixelSegment& segment) {
  const double ux1 = (x1 - m.originX) * m.scale + m.centreX;
  const double ux2 = (x2 - m.originX) * m.scale + m.centreX;
  const double uy1 = (y1 - m.originY) * m.scale + m.centreY;
  const double uy2 = (y2 - m.originY) * m.scale + m.centreY;
  if (!TwiceRoundsInside(ux1, uy1, ux2, uy2)) return false;
  segment = {RoundTwiceNonNegative(ux1), RoundTwiceNonNegative(uy1), RoundTwiceNonNegative(ux2),
             RoundTwiceNonNegative(uy2)};
  return true;
}

// DrawWorldLine with the view's mapping taken once by the caller (many
// segments), the case of both ends inside the drawing area first: there
// none of the clip steps runs.
inline void DrawMappedLine(const ScreenMapping& m, Float48 x1, Float48 y1, Float48 x2, Float48 y2) {
  PixelSegment s{};
  if (MapInside(Twice(m), x1, y1, x2, y2, s)) {
    LineOnScreen(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  DrawUnroundedSegment(
      (x1 - m.originX) * m.scale + m.centreX, (y1 - m.originY) * m.scale + m.centreY,
      (x2 - m.originX) * m.scale + m.centreX, (y2 - m.originY) * m.scale + m.centreY);
}

// The ends of what DrawMappedLine draws for a solid segment (both in the
// drawing area; false when it draws nothing), with the mapping also taken
// twice over by the caller.
inline bool MappedToArea(const ScreenMapping& m, const TwiceMapping& twice, Float48 x1, Float48 y1,
                         Float48 x2, Float48 y2, PixelSegment& ends) {
  if (MapInside(twice, x1, y1, x2, y2, ends)) return true;
  return UnroundedToArea(
      (x1 - m.originX) * m.scale + m.centreX, (y1 - m.originY) * m.scale + m.centreY,
      (x2 - m.originX) * m.scale + m.centreX, (y2 - m.originY) * m.scale + m.centreY, ends);
}
