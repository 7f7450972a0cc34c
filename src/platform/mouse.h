#pragma once
// The mouse, in screen pixels (0..639, 0..479), as a mouse driver offers it.

#include <cstdint>

void ShowMouse();
void HideMouse();
int MouseX();
int MouseY();
bool LeftButton();
bool RightButton();
void SetMousePos(int x, int y);
// Visible when shows outnumber hides.
bool MouseVisible();

// Backend side: input events are queued and applied in order by BeginPass.
enum class MouseButton : std::uint8_t { Left, Right };
void MouseQueueMove(int x, int y);
void MouseQueueButton(MouseButton button, bool down);
// Applies queued moves up to and including the next button change.
void MouseApplyQueued();
// Applies every queued event: the mouse as the pointer stands now, with
// nothing left for later passes.
void MouseApplyAllQueued();
bool MouseQueueEmpty();
void MouseReset();
