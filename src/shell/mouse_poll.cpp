/*
 * Compares the pointer with the position stored when it last moved, and keeps the verdict in
 * mouseMoved.
 */
#include "shell/mouse_poll.h"

#include "platform/mouse.h"
#include "shell/state.h"

void PollMouseMove() {
  if (MouseX() == lastMouseX && MouseY() == lastMouseY) {
    mouseMoved = false;
    return;
  }
  lastMouseX = static_cast<std::int16_t>(MouseX());
  lastMouseY = static_cast<std::int16_t>(MouseY());
  mouseMoved = true;
}
