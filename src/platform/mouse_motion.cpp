/*
 * Compares the mouse with the position last recorded; a move away and back between two polls
 * leaves mouseMoved false.
 */
#include "platform/mouse_motion.h"

#include "platform/mouse.h"
#include "platform/state.h"

std::int16_t lastMouseX = 0;
std::int16_t lastMouseY = 0;
bool mouseMoved = false;

void PollMouseMove() {
  if (MouseX() == lastMouseX && MouseY() == lastMouseY) {
    mouseMoved = false;
    return;
  }
  lastMouseX = static_cast<std::int16_t>(MouseX());
  lastMouseY = static_cast<std::int16_t>(MouseY());
  mouseMoved = true;
}
