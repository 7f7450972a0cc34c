#pragma once
// Screenshots of the graphics screen: 640 x 480 RGB in the palette, as .png
// or binary .ppm (P6), chosen by the file name's extension.

#include <string>

// Writes the current screen; on failure returns false and says why in *error.
bool WriteScreenshot(const std::string& path, std::string* error);
