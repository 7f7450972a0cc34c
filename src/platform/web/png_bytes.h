#pragma once
// The page's PNG writer, for the screenshots as well as the export.

#include <cstdint>
#include <string>
#include <string_view>

// A whole PNG file of width x height pixels of 3 bytes (R, G, B).
std::string PngBytes(int width, int height, const std::uint8_t* rgb);
// Writes the bytes as board files are written; 0, or the errno of the failure.
int WriteFileAtomically(const std::string& path, std::string_view bytes);
