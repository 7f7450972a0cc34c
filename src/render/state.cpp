/*
 * Starts with markers off and the connection threshold at 262144.
 */
#include "render/state.h"

std::uint8_t pointMarkerMode = 0;
std::size_t connectionLayerFrom = std::size_t{1} << 18;
