#pragma once
// What the connections of a board show in the drawing area, kept between
// passes: which connection is topmost at each pixel. While the board's
// revision and the view stand, drawing the connections again only puts
// those pixels back, in the colours of the moment (the hover colour moves
// with the mouse), instead of walking every line of the board.

#include <cstdint>

#include "model/records.h"
#include "view/transform.h"

// Draws what DrawConnections draws, pixel for pixel, from the record, which
// is made again first when the board, its revision or the view changed.
void DrawConnectionLayer(const Board* board, const ScreenMapping& mapping, std::uint8_t* screen);
// Forgets the record (a board freed, graphics closed, a test's reset).
void ForgetConnectionLayer();
