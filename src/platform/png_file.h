#pragma once
// RGB pictures as PNG files held whole (the screen), and read back. The
// export's pictures, of any size, are written a band at a time
// (png_stream.h).

#include <cstdint>
#include <string>
#include <vector>

// The same picture as the bytes of a PNG file, for writers that make the
// file themselves. On failure returns false with the reason.
bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
                  std::string& reason);

// Reads any PNG into 3 bytes per pixel (transparency composed onto black).
bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb,
                std::string& reason);
