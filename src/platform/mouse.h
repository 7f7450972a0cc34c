#pragma once
// The mouse, in screen pixels (0..639, 0..479), as a mouse driver offers it.

#include <cstdint>

void ShowMouse();
void HideMouse();
int MouseX();
int MouseY();
bool LeftButton();
bool RightButton();
// The middle button and the wheel are no mouse-driver functions: the editor
// uses them to move the view only.
bool MiddleButton();
// The wheel notch that this pass took: +1 up (away from the user), -1 down,
// 0 none.
int WheelNotch();
void SetMousePos(int x, int y);
// Visible when shows outnumber hides.
bool MouseVisible();

// Backend side: input events are queued and applied in order by BeginPass.
enum class MouseButton : std::uint8_t { Left, Right, Middle };
void MouseQueueMove(int x, int y);
void MouseQueueButton(MouseButton button, bool down);
// One event per notch: +1 up, -1 down.
void MouseQueueWheel(int notch);
// Applies queued moves up to and including the next button change or wheel
// notch, so that each of them is seen by a pass of its own.
void MouseApplyQueued();
// Applies every queued event: the mouse as the pointer stands now, with
// nothing left for later passes.
void MouseApplyAllQueued();
bool MouseQueueEmpty();
void MouseReset();
