#pragma once
// The graphics surface: a 640 x 480 screen of colour indices 0..15, written
// only by these drawing operations. Coordinates outside the screen are
// clipped; no call writes outside the screen.

#include <cstddef>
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
// Line for two ends that lie on the screen (the caller has made sure).
void LineOnScreen(int x1, int y1, int x2, int y2);

// Where Line's walk of a line starts: the end with the smaller major
// coordinate (so a line and its reverse have the same pixels) becomes
// (x1, y1), and (dx, dy) leads from it to the other. True when x is the
// major axis (|dx| >= |dy|).
inline bool StartOfWalk(int& x1, int& y1, int x2, int y2, int& dx, int& dy) {
  dx = x2 - x1;
  dy = y2 - y1;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  if (xMajor ? dx < 0 : dy < 0) {
    x1 = x2;
    y1 = y2;
    dx = -dx;
    dy = -dy;
  }
  return xMajor;
}

// The pixels of a solid line with both ends on the screen, as offsets into
// the row-major screen, in the order Line walks them: what Line would write.
// For callers that keep their own record of pixels as well as for drawing.
template <typename Visit>
inline void WalkLineOnScreen(int x1, int y1, int x2, int y2, Visit&& visit) {
  int dx = 0;
  int dy = 0;
  const bool xMajor = StartOfWalk(x1, y1, x2, y2, dx, dy);
  const int major = xMajor ? dx : dy;
  const int minorDelta = xMajor ? dy : dx;
  const int minor = minorDelta < 0 ? -minorDelta : minorDelta;
  const int minorSign = minorDelta < 0 ? -1 : 1;
  const int majorStep = xMajor ? 1 : kScreenWidth;
  const int minorStep = xMajor ? minorSign * kScreenWidth : minorSign;
  int offset = y1 * kScreenWidth + x1;
  if (minor == 0) {  // a row or a column, the usual thing on a board laid out on a grid
    for (int i = 0; i <= major; ++i, offset += majorStep) visit(offset);
    return;
  }
  const int twiceMinor = 2 * minor;
  const int twiceMajor = 2 * major;
  // Line's rounding of the minor offset, halves away from the start.
  int remainder = major;
  for (int i = 0; i <= major; ++i) {
    visit(offset);
    remainder += twiceMinor;
    // Masks, not a branch: whether the minor coordinate steps follows the
    // slope, which no predictor can.
    const int carry = -static_cast<int>(remainder >= twiceMajor);
    remainder -= twiceMajor & carry;
    offset += majorStep + (minorStep & carry);
  }
}

// For callers that draw many solid lines with both ends on the screen (the
// connections of a board): the screen to pass to PutLineOnScreen, which
// draws what SetColor(colour) and LineOnScreen would, inline, so that
// nothing but the walk is paid per line.
std::uint8_t* BeginLinesOnScreen();
inline void PutLineOnScreen(std::uint8_t* screen, int x1, int y1, int x2, int y2,
                            std::uint8_t colour) {
  const std::uint8_t index = colour & 15;
  WalkLineOnScreen(x1, y1, x2, y2, [screen, index](int offset) { screen[offset] = index; });
}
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
// The settings that the drawing operations draw with.
struct DrawingStyle {
  std::uint8_t colour;
  std::uint8_t fillColour;
  bool dashed;
  bool operator==(const DrawingStyle&) const = default;
};
DrawingStyle CurrentDrawingStyle();
void SetDrawingStyle(const DrawingStyle& style);
// Counts the drawing operations (and InitGraph) that may have written a
// pixel of the rectangle: while the count stands still, what lies there is
// as it was. BeginLinesOnScreen counts as one.
void WatchForWrites(int left, int top, int right, int bottom);
std::uint64_t WatchedWrites();
// The box around every pixel that the drawing operations (and InitGraph)
// may have written since the last call; false, and the box left alone, when
// none did. BeginLinesOnScreen counts as the whole screen.
struct ScreenBox {
  int left, top, right, bottom;
};
bool TakeWrittenBox(ScreenBox& box);
