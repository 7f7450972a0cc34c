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

constexpr unsigned kBandPattern = 0xFFFE;  // the pattern argument of every line style

void DrawRubberBand() {
  if (anchorPoint == nullptr) return;
  if (mouseMoved) RedrawBoard();  // erases the band of the previous pass
  SetColor(15);
  DrawWorldLine(anchorPoint->x, anchorPoint->y, SnapToGrid(MouseWorldX()),
                SnapToGrid(MouseWorldY()));
}

// From the newest vertex of the outline being drawn, dashed as outlines are.
void DrawOutlineBand() {
  if (drawnOutline == nullptr || drawnOutline->vertices == nullptr) return;
  if (mouseMoved) RedrawBoard();  // erases the band of the previous pass
  const OutlineVertex& newest = *drawnOutline->vertices;
  SetLineStyle(DashedLn, kBandPattern, 1);
  SetColor(15);
  DrawWorldLine(newest.x, newest.y, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
  SetLineStyle(SolidLn, kBandPattern, 1);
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
  if (feedback == EditFeedback::OutlineBand) DrawOutlineBand();
}
