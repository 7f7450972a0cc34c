#pragma once
// RGB pictures of any size as PNG files, written atomically as board files
// are (temporary file beside the target, flush, sync, rename).

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels of 3 bytes (R, G, B), row-major from the top.
// On failure returns false with the reason (Czech without diacritics) and
// leaves the target as it was.
bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::string& reason);

// The same picture as the bytes of a PNG file, for writers that make the
// file themselves. On failure returns false with the reason.
bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
                  std::string& reason);

// Reads any PNG into 3 bytes per pixel (transparency composed onto black).
bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb,
                std::string& reason);
