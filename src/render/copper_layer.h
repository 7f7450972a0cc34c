#pragma once
// What the copper view shows of a board in the drawing area, kept between
// passes: the board as the fab will make it, drawn by the rasteriser of the
// exported PNG (raster/canvas.h, the taken way) at the view's mapping.
// Layers from the bottom: tracks at the track width (SPOJ) with round ends,
// in list order; pads as discs of the pad diameter (PLOSKA) on the points
// that the board's rule makes pads; their holes (VRTANI); the mask openings
// as thin circles of the pad diameter and twice the mask (MASKA); the
// board's edge (model/board_edge.h) as lines. A pixel shows the topmost
// shape that covers at least half of it by the PNG's reckoning, and keeps
// what lies below otherwise (the grid, the outlines): a pixel is copper
// where the PNG exported at the resolution of the view covers it at least
// half with a track or a pad and no hole covers half of it.
//
// The record is made once for each revision of the board and view (the
// fabrication settings are the board's); while they stand, drawing it again
// only puts back what something else drew over and recolours the track
// whose hover colour changed, as the connections' record does.

#include <vector>

#include "model/records.h"
#include "view/transform.h"

// Draws the record (made first when the board, its revision or the view
// changed) over the drawing area: the pixels that the copper takes.
void DrawCopperLayer(const Board* board, const ScreenMapping& mapping);
// The outlines that the record draws as the board's edge (empty when the
// edge is the margin's rectangle), for the record of the board and view,
// which is made first when it is not current.
const std::vector<const Outline*>& CopperEdgeOutlines(const Board* board,
                                                      const ScreenMapping& mapping);
// Forgets the record (graphics closed, a test's reset).
void ForgetCopperLayer();

// Where the view puts a world point in the copper's pixels: the square of
// pixel (column, row) reaches from (column, row) to (column + 1, row + 1),
// so the point lands in the pixel that WorldToScreen gives it.
inline double CopperPixelX(const ScreenMapping& m, Float48 x) {
  return (x - m.originX) * m.scale + m.centreX + 0.5;
}
inline double CopperPixelY(const ScreenMapping& m, Float48 y) {
  return (y - m.originY) * m.scale + m.centreY + 0.5;
}
// A length of the fabrication settings (picometres) in pixels of the view.
double CopperPixels(const Board& board, const ScreenMapping& m, std::int64_t picometres);
