#include "edit/state.h"

std::uint16_t pointPickRadius = 5;
std::uint16_t connectionPickRadius = 20;
