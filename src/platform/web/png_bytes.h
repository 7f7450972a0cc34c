#pragma once
// The page's PNG writer, for the screenshots as well as the export.

#include <cstdint>
#include <string>
#include <string_view>

// A whole PNG file of width x height pixels of 3 bytes (R, G, B).
std::string PngBytes(int width, int height, const std::uint8_t* rgb);
