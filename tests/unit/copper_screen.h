#pragma once
// The copper view's colours on the screen (README, "How the board is made")
// and the centre cross drawn over them, for the tests that look at it.

#include <cstdlib>

constexpr int kCopper = 6;
constexpr int kMarked = 14;
constexpr int kHover = 15;
constexpr int kHole = 0;
constexpr int kMask = 2;
constexpr int kEdge = 3;

inline bool IsCopper(int colour) {
  return colour == kCopper || colour == kMarked || colour == kHover;
}

// The centre cross, drawn over everything, around the view's centre (320, 180).
inline bool OnCross(int x, int y) {
  const int dx = std::abs(x - 320), dy = std::abs(y - 180);
  return (dy == 0 && dx >= 10 && dx <= 30) || (dx == 0 && dy >= 10 && dy <= 30);
}
