/*
 * Gives the editing state its starting values: Idle, nothing hovered, anchored or being drawn,
 * with the shortcuts on.
 */
#include "edit/state.h"

#include <cstdint>

Point* hoverPoint = nullptr;
Point* prevHoverPoint = nullptr;
Connection* hoverConnection = nullptr;
Point* anchorPoint = nullptr;
EditMode EditState = EditMode::Idle;
Outline* drawnOutline = nullptr;

bool passShortcuts = true;

std::uint16_t pointPickRadius = 5;
std::uint16_t connectionPickRadius = 20;
std::size_t lineTableFrom = SIZE_MAX;
