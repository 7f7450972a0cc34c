#pragma once
// Drawing of the board into the drawing area.

#include "model/records.h"

void RedrawBoard();
void DrawGrid();
void DrawOutlines(Board* board, Group* group);
void DrawOutline(Outline* outline);
void DrawConnections(Board* board);
void DrawPoints();
void DrawPointMarker(Point* point);
void DrawCrossAndFrame();
// Clears the drawing area to black, as the menu's dialogs do.
void ClearDrawingArea();

// The colour rules without the mouse: what an element shows when nothing is
// under the mouse (the board drawing adds the hover colours on top).
int PlainConnectionColour(const Board* board, const Connection* c);
int PlainPointColour(const Point* p);
// Light cyan for an outline of the given group, blue otherwise.
int OutlineColour(const Outline* outline, const Group* group);
