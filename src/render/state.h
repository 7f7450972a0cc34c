#pragma once
// Global state of the drawing.

#include <cstdint>

extern std::uint8_t pointMarkerMode;  // 0 no markers, 1 only hoverPoint, 2 all
