#pragma once
// Reads the screenshots that the program writes (platform/screenshot.h) back
// into the screen's colour indices, so that tests can look at their pixels.

#include <cstdint>
#include <string>
#include <vector>

// A .png or .ppm (P6) file of 640 x 480 palette colours into indices
// (row-major, kScreenWidth per row). On failure returns false and says why
// in *error; a colour outside the palette is a failure.
bool ReadScreenshotIndices(const std::string& path, std::vector<std::uint8_t>& indices,
                           std::string* error);
