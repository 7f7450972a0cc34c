#pragma once
// The graphics surface: a 640 x 480 screen of colour indices 0..15, written
// only by these drawing operations. Coordinates outside the screen are
// clipped; no call writes outside the screen.

#include <cstdint>
#include <string_view>

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// RGB of the 16 colours, used by the window and by every screenshot.
extern const std::uint8_t kPalette[16][3];

enum LineStyle : int { SolidLn = 0, DashedLn = 3 };
enum FillPattern : int { EmptyFill = 0, SolidFill = 1 };

void InitGraph();
void CloseGraph();
void SetTextStyle(int font, int direction, int size);
void SetColor(int colour);
void SetFillStyle(int pattern, int colour);
void SetLineStyle(int style, unsigned pattern, int thickness);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void OutTextXY(int x, int y, std::string_view text);

// Reading the screen back (screenshots, the window, tests).
int GetColor();
std::uint8_t GetPixel(int x, int y);  // 0 outside the screen
const std::uint8_t* ScreenPixels();   // row-major, kScreenWidth per row
bool GraphicsOpen();
// True when some pixel changed value since the last call.
bool TakeScreenChanged();
