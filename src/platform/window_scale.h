#pragma once
// The window's whole scale: CUPREX_SCALE (1..8) when it is valid and fits,
// else the largest that fits the desktop.

#include <string>

inline constexpr int kMaxWindowScale = 8;

struct WindowScale {
  int scale = 1;
  std::string warning;  // one line for standard error, empty when none
};

// forced: the value of CUPREX_SCALE, or null when it is not set. usable: the
// desktop's usable size in pixels, 0 by 0 when unknown (then any valid forced
// scale is taken, and the automatic one is 1).
WindowScale ChooseWindowScale(const char* forced, int usableWidth, int usableHeight);
