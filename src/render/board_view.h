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
