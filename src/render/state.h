#pragma once
// Global state of the drawing.

#include <cstddef>
#include <cstdint>

extern std::uint8_t pointMarkerMode;  // 0 no markers, 1 only hoverPoint, 2 all
extern bool copperView;               // F2: the board drawn as it is made (render/copper_layer.h)
// Boards with fewer connections than this are drawn line by line, every
// other one from the record of its topmost connections
// (render/connection_layer.h), made the way the view makes cheapest. All
// boards by default; the tests that compare both ways set it.
extern std::size_t connectionLayerFrom;
