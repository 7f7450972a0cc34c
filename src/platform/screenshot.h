#pragma once
// Screenshots of the graphics screen: 640 x 480 RGB in the palette, as .png
// or binary .ppm (P6), chosen by the file name's extension.

#include <string>

// Writes the current screen; on failure returns false and says why in *error.
bool WriteScreenshot(const std::string& path, std::string* error);

// Writes the current screen as PNG under the first name cuprex-001.png,
// cuprex-002.png, ... that no file of the current directory has, creating it
// exclusively so that no file is ever replaced. Returns 0, or the errno of
// the failure (nothing is left behind then); name is the name written or the
// one that failed.
int WriteNumberedScreenshot(std::string& name);
