#include "render/state.h"

std::uint8_t pointMarkerMode = 0;
