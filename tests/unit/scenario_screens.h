#pragma once
// Looking at the screenshots that cuprex-replay scripts take ("shot NAME"),
// against what the same drawing operations put on a screen in this process.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_files.h"

using Pixels = std::vector<std::uint8_t>;  // colour indices, row-major, kScreenWidth per row

// The screenshot `name` in dir; a failed read fails the test and gives a
// black screen.
Pixels Shot(const TempDir& dir, const std::string& name);

int At(const Pixels& pixels, int x, int y);

// What `draw` puts on a fresh screen.
Pixels Drawn(const std::function<void()>& draw);

// Number of pixels in the rectangle (inclusive) where the two differ.
int Differences(const Pixels& a, const Pixels& b, int x1, int y1, int x2, int y2);
// The same over the whole screen.
int ScreenDifferences(const Pixels& a, const Pixels& b);

// Pixels of the message line where the shot differs from the text as
// ShowMessage draws it.
int MessageLineDifferences(const Pixels& shot, const std::string& text);
