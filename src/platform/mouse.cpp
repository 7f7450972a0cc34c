/*
 * Holds the mouse state that the program reads, apart from a queue of input events it has not seen
 * yet. The MouseQueue functions append to the queue, and MouseApplyQueued moves events into the
 * state in order, stopping after one button change or wheel notch. A press and a release that
 * arrive together are therefore seen by two passes instead of cancelling out.
 */
#include "platform/mouse.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace {

enum class EventKind : std::uint8_t { Move, Button, Wheel };

struct MouseEvent {
  EventKind kind;
  MouseButton button;
  bool down;
  int x;  // Move: the position; Wheel: the notch in x
  int y;
};

int mouseX = 0;
int mouseY = 0;
bool leftDown = false;
bool rightDown = false;
bool middleDown = false;
int wheelNotch = 0;  // taken by the current pass
// Shows minus hides, as a mouse driver counts them; 0 after a reset.
int showCount = 0;
std::deque<MouseEvent> pending;

int ClampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

// Gives a reference, so that the caller can both compare the flag and change it.
bool& ButtonState(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return leftDown;
    case MouseButton::Right:
      return rightDown;
    case MouseButton::Middle:
      break;
  }
  return middleDown;
}

}  // namespace

void ShowMouse() {
  const bool was = MouseVisible();
  ++showCount;
  // The backend hears only of a real change: a second show (1 to 2) or the hide after it (2 to 1)
  // sends nothing.
  if (MouseVisible() != was) BackendMouseVisibility(true);
}

void HideMouse() {
  const bool was = MouseVisible();
  --showCount;
  if (MouseVisible() != was) BackendMouseVisibility(false);
}

bool MouseVisible() { return showCount > 0; }

int MouseX() { return mouseX; }
int MouseY() { return mouseY; }
bool LeftButton() { return leftDown; }
bool RightButton() { return rightDown; }
bool MiddleButton() { return middleDown; }
int WheelNotch() { return wheelNotch; }

// Bypasses the queue, so moves that are still pending override this position when they are
// applied.
void SetMousePos(int x, int y) {
  mouseX = ClampX(x);
  mouseY = ClampY(y);
  BackendMouseWarped(mouseX, mouseY);
}

void MouseQueueMove(int x, int y) {
  pending.push_back({EventKind::Move, MouseButton::Left, false, ClampX(x), ClampY(y)});
}

void MouseQueueButton(MouseButton button, bool down) {
  pending.push_back({EventKind::Button, button, down, 0, 0});
}

void MouseQueueWheel(int notch) {
  // The size of the notch is dropped: 3 queues one event of +1, and 0 queues none.
  if (notch != 0)
    pending.push_back({EventKind::Wheel, MouseButton::Left, false, notch > 0 ? 1 : -1, 0});
}

void MouseApplyQueued() {
  // Cleared on every call, even with an empty queue, so that a notch lasts for one pass.
  wheelNotch = 0;
  while (!pending.empty()) {
    const MouseEvent event = pending.front();
    pending.pop_front();
    if (event.kind == EventKind::Move) {
      mouseX = event.x;
      mouseY = event.y;
      continue;
    }
    if (event.kind == EventKind::Wheel) {
      wheelNotch = event.x;
      return;
    }
    bool& state = ButtonState(event.button);
    // A repeated press or release changes nothing and does not end the pass's share.
    if (state == event.down) continue;
    state = event.down;
    return;
  }
}

// Ends because each call removes at least one event. A notch survives in wheelNotch only if it was
// the last event queued.
void MouseApplyAllQueued() {
  while (!pending.empty()) MouseApplyQueued();
}

bool MouseQueueEmpty() { return pending.empty(); }

void MouseReset() {
  mouseX = 0;
  mouseY = 0;
  leftDown = false;
  rightDown = false;
  middleDown = false;
  wheelNotch = 0;
  showCount = 0;
  pending.clear();
}
