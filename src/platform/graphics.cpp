// The graphics surface: the screen array and the drawing operations on it.

#include "platform/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/font8x8.h"

// clang-format off
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},    //  0..3
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},  //  4..7
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},   //  8..11
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},  // 12..15
};
// clang-format on

namespace {

// Bit 15 first: five pixels on, three off.
constexpr unsigned kDashPattern = 0xF8F8;

std::uint8_t screen[kScreenHeight * kScreenWidth];       // colour index per pixel, row-major
std::uint8_t drawColour = 15;                            // colour of Line, Rectangle, OutTextXY
std::uint8_t fillColour = 15;                            // colour that Bar fills with
bool dashed = false;                                     // line style 3 instead of solid
bool graphicsOpen = false;                               // between InitGraph and CloseGraph
bool screenChanged = false;                              // some pixel changed value since taken
std::uint8_t screenTaken[kScreenHeight * kScreenWidth];  // the screen at the last change taken
int watchLeft = 0, watchTop = 0, watchRight = -1, watchBottom = -1;  // WatchForWrites' rectangle
std::uint64_t watchedWrites = 0;     // drawing operations that reached into it
ScreenBox writtenBox{0, 0, -1, -1};  // around what was written since TakeWrittenBox
bool written = false;                // whether anything was

// Writes one pixel known to lie on the screen; a write of the same value is
// no change, so a redraw of an unchanged picture lets the platform sleep.
inline void PutPixel(int x, int y, std::uint8_t colour) {
  std::uint8_t& p = screen[y * kScreenWidth + x];
  screenChanged |= p != colour;
  p = colour;
}

inline std::uint8_t ColourIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Counts a drawing operation whose pixels lie within the box given.
inline void NoteWrite(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
  if (left < kScreenWidth && right >= 0 && top < kScreenHeight && bottom >= 0) {
    const auto l = static_cast<int>(std::max<std::int64_t>(left, 0));
    const auto t = static_cast<int>(std::max<std::int64_t>(top, 0));
    const auto r = static_cast<int>(std::min<std::int64_t>(right, kScreenWidth - 1));
    const auto b = static_cast<int>(std::min<std::int64_t>(bottom, kScreenHeight - 1));
    if (!written) {
      writtenBox = {l, t, r, b};
      written = true;
    } else {
      writtenBox = {std::min(writtenBox.left, l), std::min(writtenBox.top, t),
                    std::max(writtenBox.right, r), std::max(writtenBox.bottom, b)};
    }
  }
  if (left <= watchRight && right >= watchLeft && top <= watchBottom && bottom >= watchTop) {
    ++watchedWrites;
  }
}

// round(i * minor / major), halves away from the start, for 0 <= minor <= major,
// major > 0. 128 bits because i and both lengths may each be near 2^32.
struct MinorStep {
  std::int64_t offset;     // minor offset at step i
  std::int64_t remainder;  // (2 * i * minor + major) mod (2 * major)
};

MinorStep MinorAt(std::int64_t i, std::int64_t minor, std::int64_t major) {
  if (i == 0) return {0, major};  // the usual case: the walk starts on the screen
  if (i < (std::int64_t{1} << 30) && minor < (std::int64_t{1} << 31)) {
    const std::int64_t numerator = 2 * i * minor + major;
    return {numerator / (2 * major), numerator % (2 * major)};
  }
  __extension__ using Int128 = __int128;
  const Int128 numerator = Int128{2} * i * minor + major;
  const Int128 denominator = Int128{2} * major;
  return {static_cast<std::int64_t>(numerator / denominator),
          static_cast<std::int64_t>(numerator % denominator)};
}

// The part of a line's walk that lies on the screen's major range.
struct LineWalk {
  std::int64_t first;      // first step on the screen's major range
  std::int64_t last;       // last such step
  std::int64_t major0;     // major coordinate of step 0
  std::int64_t minor;      // minor coordinate at step `first`
  std::int64_t minorDir;   // +1 or -1
  std::int64_t remainder;  // rounding state at step `first`
  std::int64_t twiceMinor;
  std::int64_t twiceMajor;
  std::int64_t dashBase;  // steps from the caller's first end = dashBase + dashSign * i
  std::int64_t dashSign;
};

// Specialised on the axis and the style: this loop draws every connection
// of the board on every pass.
template <bool kXMajor, bool kDashed>
void WalkLine(const LineWalk& w, std::uint8_t colour) {
  constexpr std::int64_t kMinorLimit = kXMajor ? kScreenHeight : kScreenWidth;
  std::int64_t minor = w.minor;
  std::int64_t remainder = w.remainder;
  bool changed = false;
  for (std::int64_t i = w.first; i <= w.last; ++i) {
    if (minor >= 0 && minor < kMinorLimit) {
      const std::int64_t fromFirst = w.dashBase + w.dashSign * i;
      if (!kDashed || ((kDashPattern >> (15 - (fromFirst & 15))) & 1) != 0) {
        const std::int64_t major = w.major0 + i;
        std::uint8_t& p =
            kXMajor ? screen[minor * kScreenWidth + major] : screen[major * kScreenWidth + minor];
        changed |= p != colour;
        p = colour;
      }
    } else if (w.minorDir > 0 ? minor >= kMinorLimit : minor < 0) {
      break;  // left the screen for good
    }
    // Branch-free: the carry follows the slope, which a predictor cannot.
    remainder += w.twiceMinor;
    const bool carry = remainder >= w.twiceMajor;
    remainder -= carry ? w.twiceMajor : 0;
    minor += carry ? w.minorDir : 0;
  }
  screenChanged |= changed;
}

}  // namespace

void InitGraph() {
  std::fill(std::begin(screen), std::end(screen), std::uint8_t{0});
  drawColour = 15;
  fillColour = 15;
  dashed = false;
  graphicsOpen = true;
  // A freshly opened screen has never been shown: no picture was taken yet,
  // so no colour index (0..15) matches the one remembered.
  std::fill(std::begin(screenTaken), std::end(screenTaken), std::uint8_t{0xFF});
  screenChanged = true;
  ++watchedWrites;
  writtenBox = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  written = true;
}

void CloseGraph() { graphicsOpen = false; }

// Only the 8 x 8 font exists, horizontal and unscaled, so there is nothing to select.
void SetTextStyle(int /*font*/, int /*direction*/, int /*size*/) {}

void SetColor(int colour) { drawColour = ColourIndex(colour); }

// Pattern 0 is the background (black); every other pattern fills solidly.
void SetFillStyle(int pattern, int colour) {
  fillColour = pattern == EmptyFill ? 0 : ColourIndex(colour);
}

// The dash pattern is fixed; only one-pixel lines exist.
void SetLineStyle(int style, unsigned /*pattern*/, int /*thickness*/) {
  dashed = style == DashedLn;
}

// Walks the major axis from the end with the smaller major coordinate, so a
// line and its reverse have the same pixels; only the steps whose major
// coordinate lies on the screen are visited, with the minor coordinate of the
// first one taken in closed form, so the visible pixels are those of the
// whole walk however far the ends lie.
void Line(int x1, int y1, int x2, int y2) {
  NoteWrite(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  const bool xMajor = std::abs(std::int64_t{x2} - x1) >= std::abs(std::int64_t{y2} - y1);
  std::int64_t major0 = xMajor ? x1 : y1;
  std::int64_t minor0 = xMajor ? y1 : x1;
  std::int64_t major1 = xMajor ? x2 : y2;
  std::int64_t minor1 = xMajor ? y2 : x2;
  const std::int64_t majorLimit = xMajor ? kScreenWidth : kScreenHeight;
  const std::int64_t minorLimit = xMajor ? kScreenHeight : kScreenWidth;
  const bool reversed = major1 < major0;
  if (reversed) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  if (major1 < 0 || major0 >= majorLimit) return;
  if (std::max(minor0, minor1) < 0 || std::min(minor0, minor1) >= minorLimit) return;

  const std::int64_t length = major1 - major0;
  LineWalk w;
  w.minorDir = minor1 < minor0 ? -1 : 1;
  const std::int64_t minorLength = w.minorDir * (minor1 - minor0);
  w.first = std::max<std::int64_t>(0, -major0);
  w.last = std::min<std::int64_t>(length, majorLimit - 1 - major0);
  w.major0 = major0;
  MinorStep step{0, 0};
  if (length > 0) step = MinorAt(w.first, minorLength, length);
  w.minor = minor0 + w.minorDir * step.offset;
  w.remainder = step.remainder;
  w.twiceMinor = 2 * minorLength;
  w.twiceMajor = 2 * length;
  // The dash pattern counts from the first end the caller gave.
  w.dashBase = reversed ? length : 0;
  w.dashSign = reversed ? -1 : 1;

  if (xMajor) {
    dashed ? WalkLine<true, true>(w, drawColour) : WalkLine<true, false>(w, drawColour);
  } else {
    dashed ? WalkLine<false, true>(w, drawColour) : WalkLine<false, false>(w, drawColour);
  }
}

void LineOnScreen(int x1, int y1, int x2, int y2) {
  if (dashed) {
    Line(x1, y1, x2, y2);
    return;
  }
  NoteWrite(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  screenChanged = true;
  PutLineOnScreen(screen, x1, y1, x2, y2, drawColour);
}

std::uint8_t* BeginLinesOnScreen() {
  // Whether the picture differs is decided when it is taken.
  screenChanged = true;
  ++watchedWrites;
  writtenBox = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  written = true;
  return screen;
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Bar(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  const std::uint8_t colour = fillColour;
  if (left > right || top > bottom) return;
  NoteWrite(left, top, right, bottom);
  const std::size_t width = static_cast<std::size_t>(right - left + 1);
  std::uint8_t filled[kScreenWidth];
  std::memset(filled, colour, width);
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = screen + y * kScreenWidth + left;
    if (!screenChanged && std::memcmp(row, filled, width) != 0) screenChanged = true;
    std::memcpy(row, filled, width);
  }
}

void OutTextXY(int x, int y, std::string_view text) {
  NoteWrite(x, y, std::int64_t{x} + 8 * static_cast<std::int64_t>(text.size()) - 1,
            std::int64_t{y} + 7);
  const std::uint8_t colour = drawColour;
  std::int64_t left = x;
  for (const char ch : text) {
    if (left >= kScreenWidth) break;
    const int code = static_cast<unsigned char>(ch);
    if (code >= kFontFirst && code <= kFontLast && left > -8) {
      const std::uint8_t* glyph = kFont8x8[code - kFontFirst];
      for (int row = 0; row < 8; ++row) {
        const std::int64_t py = std::int64_t{y} + row;
        if (py < 0 || py >= kScreenHeight) continue;
        for (int col = 0; col < 8; ++col) {
          const std::int64_t px = left + col;
          if ((glyph[row] & (0x80 >> col)) != 0 && px >= 0 && px < kScreenWidth) {
            PutPixel(static_cast<int>(px), static_cast<int>(py), colour);
          }
        }
      }
    }
    left += 8;
  }
}

int GetColor() { return drawColour; }

std::uint8_t GetPixel(int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return screen[y * kScreenWidth + x];
}

const std::uint8_t* ScreenPixels() { return screen; }

DrawingStyle CurrentDrawingStyle() { return {drawColour, fillColour, dashed}; }

void SetDrawingStyle(const DrawingStyle& style) {
  drawColour = style.colour;
  fillColour = style.fillColour;
  dashed = style.dashed;
}

void WatchForWrites(int left, int top, int right, int bottom) {
  watchLeft = left;
  watchTop = top;
  watchRight = right;
  watchBottom = bottom;
}

std::uint64_t WatchedWrites() { return watchedWrites; }

bool TakeWrittenBox(ScreenBox& box) {
  if (!written) return false;
  box = writtenBox;
  written = false;
  return true;
}

bool GraphicsOpen() { return graphicsOpen; }

bool TakeScreenChanged() {
  // Lines of different colours that cross are drawn over each other on every
  // pass: their pixels change and change back within the pass. Only a
  // picture that differs from the one taken last counts as a change.
  if (!screenChanged) return false;
  screenChanged = false;
  if (std::memcmp(screen, screenTaken, sizeof screen) == 0) return false;
  std::memcpy(screenTaken, screen, sizeof screen);
  return true;
}
