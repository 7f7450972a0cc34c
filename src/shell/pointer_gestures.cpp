#include "shell/pointer_gestures.h"

#include "platform/mouse.h"
#include "render/board_view.h"
#include "render/status_bar.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// Redrawn as the zoom keys redraw.
void WheelZoom(int notch) {
  ZoomAtPixel(notch, MouseX(), MouseY());
  RedrawBoard();
  DrawZoomAndMouse();
}

// The pass that sees the release still follows the pointer to where the
// button went up: a move and the release may arrive in one pass.
void MiddleDrag() {
  if (!viewDragging) {
    if (MiddleButton()) StartViewDrag(MouseX(), MouseY());
    return;
  }
  const bool moved = DragViewTo(MouseX(), MouseY());
  if (!MiddleButton()) EndViewDrag();
  if (moved) RedrawBoard();  // as the arrow keys redraw
}

}  // namespace

void ApplyPointerGestures() {
  if (WheelNotch() != 0) WheelZoom(WheelNotch());
  MiddleDrag();
}
