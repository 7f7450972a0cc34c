#pragma once
// Finding the point and the connection under the mouse.

#include "model/records.h"

// Null for a null board or when nothing lies within the pick radius.
Point* NearestPoint(Board* board, int column, int row);
Connection* NearestConnection(Board* board, int column, int row);
// The outline with an edge under the mouse, by the rules of connections
// applied to every edge of the closed polyline, the closing one included.
Outline* NearestOutline(Board* board, int column, int row);
// The pass's hit tests: hoverConnection and then hoverPoint for the mouse at
// (column, row). With passShortcuts, when neither the board, the view, the
// mouse nor the two results have changed since the last call, the results
// stand as they are.
void FindUnderMouse(Board* board, int column, int row);
