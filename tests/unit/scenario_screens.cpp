/*
 * Gets screens as palette indices, either read from a screenshot file or copied from a fresh
 * graphics screen that a callback draws on, and counts the pixels where two of them differ. Drawn
 * opens and closes the graphics itself, so it copies the pixels out before closing.
 */
#include "scenario_screens.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "render/status_bar.h"
#include "screenshot_reader.h"

Pixels Shot(const TempDir& dir, const std::string& name) {
  Pixels pixels;
  std::string error;
  EXPECT_TRUE(ReadScreenshotIndices(dir.File(name), pixels, &error)) << name << ": " << error;
  // Filling up to the full size with index 0 keeps At inside the vector after a failed read.
  pixels.resize(kScreenWidth * kScreenHeight);
  return pixels;
}

int At(const Pixels& pixels, int x, int y) { return pixels[y * kScreenWidth + x]; }

Pixels Drawn(const std::function<void()>& draw) {
  InitGraph();
  draw();
  const std::uint8_t* p = ScreenPixels();
  Pixels pixels(p, p + kScreenWidth * kScreenHeight);
  CloseGraph();
  return pixels;
}

int Differences(const Pixels& a, const Pixels& b, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += At(a, x, y) != At(b, x, y);
  }
  return count;
}

int ScreenDifferences(const Pixels& a, const Pixels& b) {
  return Differences(a, b, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

int MessageLineDifferences(const Pixels& shot, const std::string& text) {
  return Differences(shot, Drawn([&] { ShowMessage(text); }), 10, 356, 630, 369);
}
