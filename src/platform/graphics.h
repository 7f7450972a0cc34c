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

// The steps (0..major) of Line's walk, from the start StartOfWalk gave,
// whose pixels lie in rows top..bottom: false when none do. The minor
// offset at step i is floor((major + 2 * i * minor) / (2 * major)), what the
// walk's remainder counts, so the steps of a range of offsets are found in
// closed form.
inline bool StepsInRows(bool xMajor, int y1, int major, int minorDelta, int top, int bottom,
                        int& first, int& last) {
  if (!xMajor) {  // dy >= 0: a row per step
    first = top - y1 > 0 ? top - y1 : 0;
    last = bottom - y1 < major ? bottom - y1 : major;
    return first <= last;
  }
  const int minor = minorDelta < 0 ? -minorDelta : minorDelta;
  int a = minorDelta < 0 ? y1 - bottom : top - y1;
  int b = minorDelta < 0 ? y1 - top : bottom - y1;
  a = a > 0 ? a : 0;
  b = b < minor ? b : minor;
  if (a > b) return false;
  if (minor == 0) {
    first = 0;
    last = major;
    return true;
  }
  // The first step whose offset reaches a, and the last one below b + 1.
  const std::int64_t m = major;
  const std::int64_t twiceMinor = 2 * std::int64_t{minor};
  first = a == 0 ? 0 : static_cast<int>((2 * m * a - m + twiceMinor - 1) / twiceMinor);
  const std::int64_t beyond = (2 * m * (b + 1) - m + twiceMinor - 1) / twiceMinor - 1;
  last = static_cast<int>(beyond < m ? beyond : m);
  return first <= last;
}

// The pixels of WalkLineOnScreen(x1, y1, x2, y2) that lie in rows
// top..bottom, in the same order: a band of the screen drawn alone. Their
// number.
template <typename Visit>
inline int WalkLineRowsOnScreen(int x1, int y1, int x2, int y2, int top, int bottom,
                                Visit&& visit) {
  if (y1 >= top && y1 <= bottom && y2 >= top && y2 <= bottom) {
    WalkLineOnScreen(x1, y1, x2, y2, visit);
    const int ax = x2 > x1 ? x2 - x1 : x1 - x2;
    const int ay = y2 > y1 ? y2 - y1 : y1 - y2;
    return (ax > ay ? ax : ay) + 1;
  }
  int dx = 0;
  int dy = 0;
  const bool xMajor = StartOfWalk(x1, y1, x2, y2, dx, dy);
  const int major = xMajor ? dx : dy;
  const int minorDelta = xMajor ? dy : dx;
  int first = 0;
  int last = 0;
  if (!StepsInRows(xMajor, y1, major, minorDelta, top, bottom, first, last)) return 0;
  const int minor = minorDelta < 0 ? -minorDelta : minorDelta;
  const int minorSign = minorDelta < 0 ? -1 : 1;
  const int majorStep = xMajor ? 1 : kScreenWidth;
  const int minorStep = xMajor ? minorSign * kScreenWidth : minorSign;
  int offset = y1 * kScreenWidth + x1 + first * majorStep;
  if (minor == 0) {
    for (int i = first; i <= last; ++i, offset += majorStep) visit(offset);
    return last - first + 1;
  }
  const int twiceMinor = 2 * minor;
  const int twiceMajor = 2 * major;
  const std::int64_t n = major + std::int64_t{twiceMinor} * first;
  offset += static_cast<int>(n / twiceMajor) * minorStep;
  int remainder = static_cast<int>(n % twiceMajor);
  for (int i = first; i <= last; ++i) {
    visit(offset);
    remainder += twiceMinor;
    const int carry = -static_cast<int>(remainder >= twiceMajor);
    remainder -= twiceMajor & carry;
    offset += majorStep + (minorStep & carry);
  }
  return last - first + 1;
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
