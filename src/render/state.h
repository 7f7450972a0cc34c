#pragma once
// Global state of the drawing.

#include <cstddef>
#include <cstdint>

extern std::uint8_t pointMarkerMode;  // 0 no markers, 1 only hoverPoint, 2 all
// Boards with this many connections or more are drawn from the record of
// their topmost connections (render/connection_layer.h) instead of line by line.
extern std::size_t connectionLayerFrom;
