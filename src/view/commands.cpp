/*
 * Changes the view by moving its origin or stepping its zoom, and leaves redrawing to the caller.
 * Wheel zoom and dragging share one method: take the world point under a pixel, then solve for the
 * origin that puts it under a pixel again.
 */
#include "view/commands.h"

#include "platform/mouse.h"
#include "view/state.h"
#include "view/transform.h"

namespace {

constexpr Float48 kPanLimit = 32767.0;

Float48 PanStep() {
  // About two pixels in world units, at least one: zoom 50 gives 4, zoom 100 gives 2, and zoom
  // 1000 would give 0 without the floor.
  const Float48 step = RoundHalfAway(2.0 / ViewScale());
  return step < 1.0 ? 1.0 : step;
}

}  // namespace

void ResetView() {
  originX = 0.0;
  originY = 0.0;
  recentreX = 0.0;
  recentreY = 0.0;
  centreX = 320;
  centreY = 180;
  zoom = 100;
  zoomStep = 10;
  gridOn = false;
  gridSize = 128;
  viewMoved = false;
  viewDragging = false;
}

void ZoomIn() {
  // With a step of 10, zoom stops at 990, since 990 < 990 fails.
  if (static_cast<int>(zoom) < 1000 - zoomStep) zoom = static_cast<std::uint16_t>(zoom + zoomStep);
}

void ZoomOut() {
  // Stops at 10 with a step of 10, so the scale never becomes zero and divisions by it stay valid.
  if (static_cast<int>(zoom) > zoomStep + 2) zoom = static_cast<std::uint16_t>(zoom - zoomStep);
}

void Pan(PanDirection direction) {
  const Float48 step = PanStep();
  switch (direction) {
    case PanDirection::Left:
      // The limit is tested before the step, so the origin can end slightly beyond it.
      if (originX > -kPanLimit) originX -= step;
      break;
    case PanDirection::Right:
      if (originX < kPanLimit) originX += step;
      break;
    case PanDirection::Up:
      if (originY > -kPanLimit) originY -= step;
      break;
    case PanDirection::Down:
      if (originY < kPanLimit) originY += step;
      break;
  }
}

bool Recentre() {
  // Each conversion reads only its own axis of the origin, so both may be
  // assigned in turn.
  originX = MouseWorldX();
  originY = MouseWorldY();
  if (originX != recentreX || originY != recentreY) {
    recentreX = originX;
    recentreY = originY;
    viewMoved = true;
  } else {
    viewMoved = false;
  }
  // The pointer follows its world point to the centre, so a button still held next pass yields the
  // same origin and no redraw.
  SetMousePos(centreX, centreY);
  return viewMoved;
}

void PlaceWorldPointAt(Float48 x, Float48 y, int column, int row) {
  const Float48 scale = ViewScale();
  // Inverse of ScreenToWorldX: x 50 at column 420, centre 320 and scale 2 gives origin 50 - 100 /
  // 2 = 0.
  originX = x - static_cast<Float48>(column - centreX) / scale;
  originY = y - static_cast<Float48>(row - centreY) / scale;
}

void ZoomAtPixel(int notch, int column, int row) {
  // Both must be read before the zoom changes, because the conversion uses the current scale.
  const Float48 x = ScreenToWorldX(column);
  const Float48 y = ScreenToWorldY(row);
  const std::uint16_t before = zoom;
  if (notch > 0) {
    ZoomIn();
  } else if (notch < 0) {
    ZoomOut();
  }
  // At a zoom limit the origin stays exactly where it was.
  if (zoom != before) PlaceWorldPointAt(x, y, column, row);
}

void StartViewDrag(int column, int row) {
  viewDragX = ScreenToWorldX(column);
  viewDragY = ScreenToWorldY(row);
  viewDragging = true;
}

bool DragViewTo(int column, int row) {
  if (!viewDragging) return false;
  const Float48 oldX = originX;
  const Float48 oldY = originY;
  // Always places the point stored at the start, so rounding does not build up over a long drag.
  PlaceWorldPointAt(viewDragX, viewDragY, column, row);
  return originX != oldX || originY != oldY;
}

void EndViewDrag() { viewDragging = false; }

void CycleGridSize() { gridSize = gridSize > 4 ? static_cast<std::uint16_t>(gridSize / 2) : 128; }
