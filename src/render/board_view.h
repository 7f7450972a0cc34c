#pragma once
// Drawing of the board into the drawing area.

#include "model/records.h"

void RedrawBoard();
// The copper view's board (copperView): the outlines other than the board's
// edge, dashed as usual, under the copper (render/copper_layer.h), then
// what the per-pass drawing draws: DrawCopperHighlight.
void DrawCopperBoard(Board* board, Group* group);
// The copper put back and its hover moved, the point markers, the findings.
void DrawCopperHighlight();
void DrawGrid();
void DrawOutlines(Board* board, Group* group);
void DrawOutline(Outline* outline);
void DrawConnections(Board* board);
void DrawPoints();
void DrawPointMarker(Point* point);
void DrawCrossAndFrame();
// Clears the drawing area to black, as the menu's dialogs do.
void ClearDrawingArea();
