#pragma once
// Hit-testing parameters.

#include <cstdint>

extern std::uint16_t pointPickRadius;       // pick radius of points, screen pixels
extern std::uint16_t connectionPickRadius;  // pick radius of connections, screen pixels
