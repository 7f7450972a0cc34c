#pragma once
// Screenshots of the graphics screen: 640 x 480 RGB in the palette, as .png
// or binary .ppm (P6), chosen by the file name's extension.

#include <cstdint>
#include <string>
#include <vector>

// Writes the current screen; on failure returns false and says why in *error.
bool WriteScreenshot(const std::string& path, std::string* error);

// Reads a screenshot written by WriteScreenshot back into colour indices
// (row-major, kScreenWidth per row); a colour outside the palette is an error.
bool ReadScreenshotIndices(const std::string& path, std::vector<std::uint8_t>& indices,
                           std::string* error);
