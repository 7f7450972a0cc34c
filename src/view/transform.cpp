#include "view/transform.h"

#include <cmath>
#include <cstdint>

#include "platform/mouse.h"
#include "view/state.h"

Float48 ViewScale() { return zoom / 100.0; }

Float48 ScreenToWorldX(int column) {
  const std::int32_t offset = column - centreX;
  return originX + static_cast<Float48>(offset) / ViewScale();
}

Float48 ScreenToWorldY(int row) {
  const std::int32_t offset = row - centreY;
  return originY + static_cast<Float48>(offset) / ViewScale();
}

WidePixel WorldToScreen(Float48 value, Float48 origin, int centre) {
  return RoundHalfAway((value - origin) * ViewScale() + centre);
}

Float48 SnapToGrid(Float48 value) {
  if (!gridOn) return value;
  // The quotient is an integer multiple of the grid in the original 32-bit
  // arithmetic; doubles hold every such product exactly and do not wrap for
  // coordinates beyond 32 bits.
  return RoundHalfAway(value / gridSize) * gridSize;
}

ScreenMapping CurrentMapping() { return {ViewScale(), originX, originY, centreX, centreY}; }

Float48 MouseWorldX() { return ScreenToWorldX(MouseX()); }
Float48 MouseWorldY() { return ScreenToWorldY(MouseY()); }
