#include "render/hover.h"

#include "edit/state.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/state.h"
#include "render/board_view.h"
#include "render/state.h"
#include "render/world_line.h"
#include "view/transform.h"

namespace {

void DrawRubberBand() {
  if (anchorPoint == nullptr) return;
  if (mouseMoved) RedrawBoard();  // erases the band of the previous pass
  SetColor(15);
  DrawWorldLine(anchorPoint->x, anchorPoint->y, SnapToGrid(MouseWorldX()),
                SnapToGrid(MouseWorldY()));
}

}  // namespace

void DrawHoverHighlight() {
  // The only thing that removes the marker of a point no longer under the
  // mouse in marker mode 1 is a full redraw.
  if (pointMarkerMode == 1 && hoverPoint != prevHoverPoint && mouseMoved) RedrawBoard();
  if (pointMarkerMode != 0) DrawPoints();
  DrawConnections(currentBoard);
  prevHoverPoint = hoverPoint;
}

void DrawEditFeedback(EditFeedback feedback) {
  if (feedback == EditFeedback::RubberBand) DrawRubberBand();
  if (feedback == EditFeedback::Dragged && anchorPoint != nullptr && mouseMoved) RedrawBoard();
}
