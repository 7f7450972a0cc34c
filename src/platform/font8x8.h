#pragma once
// The project's own 8 x 8 font for character codes 32..126.

#include <cstdint>

inline constexpr int kFontFirst = 32;
inline constexpr int kFontLast = 126;

// Rows top to bottom; bit 7 is the leftmost pixel.
extern const std::uint8_t kFont8x8[kFontLast - kFontFirst + 1][8];
