#pragma once
// Conversions between screen pixels and world coordinates.

#include <cstdint>

#include "model/types.h"

// Pixel coordinates are carried as whole-numbered doubles, so a point far
// outside the view at a high zoom neither overflows nor wraps onto the screen.
using WidePixel = double;

// Nearest integer, halves away from zero (the rounding used everywhere).
// Every double of magnitude 2^52 or more is whole already (NaN passes as it
// is); below that an integer cast truncates exactly and is much cheaper than
// std::round, which would run for every endpoint of every pass.
inline double RoundHalfAway(double value) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  if (!(value > -kWhole && value < kWhole)) return value;
  const double truncated = static_cast<double>(static_cast<std::int64_t>(value));
  const double rest = value - truncated;
  // Branch-free: which way a coordinate rounds is as good as random.
  return truncated + static_cast<double>(rest >= 0.5) - static_cast<double>(rest <= -0.5);
}

// Pixels per world unit.
Float48 ViewScale();
Float48 ScreenToWorldX(int column);
Float48 ScreenToWorldY(int row);
WidePixel WorldToScreen(Float48 value, Float48 origin, int centre);
Float48 SnapToGrid(Float48 value);

// The view's world-to-screen mapping, taken once for drawing many segments;
// MapToScreen gives exactly what WorldToScreen gives for the same view.
// Equal mappings map (and ScreenToWorld maps back) alike.
struct ScreenMapping {
  Float48 scale;
  Float48 originX, originY;
  int centreX, centreY;
  bool operator==(const ScreenMapping&) const = default;
};
ScreenMapping CurrentMapping();
inline WidePixel MapToScreenX(const ScreenMapping& m, Float48 x) {
  return RoundHalfAway((x - m.originX) * m.scale + m.centreX);
}
inline WidePixel MapToScreenY(const ScreenMapping& m, Float48 y) {
  return RoundHalfAway((y - m.originY) * m.scale + m.centreY);
}
Float48 MouseWorldX();
Float48 MouseWorldY();
