#pragma once
// The status area below the drawing area.

#include <string>
#include <string_view>

// The idle text of the message line.
extern const std::string_view kIdleMessage;

void DrawStatusBar();
void ShowMessage(std::string_view text);
// Shows `notice` (platform/state.h) on the message line, if any, and empties it.
void ShowNotice();
void DrawBoardInfo();
void DrawHeapInfo();
void DrawZoomAndMouse();
// "10.000,-10.000": the mouse's world position as the status bar shows it.
std::string FormatMousePosition(double x, double y);
