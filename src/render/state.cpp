#include "render/state.h"

std::uint8_t pointMarkerMode = 0;
std::size_t connectionLayerFrom = 0;
