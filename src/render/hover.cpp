#include "render/hover.h"

#include "model/state.h"
#include "platform/graphics.h"
#include "render/board_view.h"
#include "render/world_line.h"
#include "shell/state.h"
#include "view/transform.h"

void DrawHoverHighlight() {
  // The only thing that removes the marker of a point no longer under the
  // mouse in marker mode 1 is a full redraw.
  if (pointMarkerMode == 1 && hoverPoint != prevHoverPoint && mouseMoved) RedrawBoard();
  if (pointMarkerMode != 0) DrawPoints();
  DrawConnections(currentBoard);
  prevHoverPoint = hoverPoint;
}

void DrawRubberBand() {
  if (anchorPoint == nullptr) return;
  if (mouseMoved) RedrawBoard();  // erases the band of the previous pass
  SetColor(15);
  DrawWorldLine(anchorPoint->x, anchorPoint->y, SnapToGrid(MouseWorldX()),
                SnapToGrid(MouseWorldY()));
}

void DrawDragFeedback() {
  if (anchorPoint != nullptr && mouseMoved) RedrawBoard();
}
