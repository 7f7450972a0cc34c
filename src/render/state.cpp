/*
 * Starting values: no markers, plain view, no board drawn line by line.
 */
#include "render/state.h"

std::uint8_t pointMarkerMode = 0;
bool copperView = false;
std::size_t connectionLayerFrom = 0;
