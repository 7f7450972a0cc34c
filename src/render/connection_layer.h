#pragma once
// What the connections of a board show in the drawing area, kept between
// passes: which connection is topmost at each pixel and the colour it shows
// there. While the board's revision and the view stand, drawing the
// connections again only puts back what something else drew over, and
// recolours the lines whose hover colour changed, instead of walking the
// lines of the board.
//
// The record is made the way the board in view is cheapest to make it:
// the lines in view drawn over each other (found through the spatial index
// when the view shows a small part of the board, else by the list), or on
// dense boards taken from the oldest line on until every pixel that a line
// can reach is taken. Which, follows the last making: how many pixels its
// lines had per pixel of the area.

#include <cstdint>

#include "model/records.h"
#include "model/spatial_index.h"
#include "view/transform.h"

// Draws what DrawConnections draws, pixel for pixel, from the record, which
// is made again first when the board, its revision or the view changed.
void DrawConnectionLayer(const Board* board, const ScreenMapping& mapping);
// Forgets the record (a board freed, graphics closed, a test's reset).
void ForgetConnectionLayer();

// The world box that the drawing area shows, two pixels larger on every
// side: a segment whose box meets no part of it can draw no pixel.
WorldBox VisibleWorld(const ScreenMapping& m);
// Whether every point of the board maps into the drawing area (the mapping
// keeps the order of values, so the corners of its extent decide): then
// every segment lies inside and none needs a test.
bool BoardRoundsInside(const Board* board, const ScreenMapping& m);

// How the record is made: chosen by the cost of the board in view, or one
// way for the tests that compare every way with the straightforward drawing.
enum class LayerWay : std::uint8_t {
  Chosen,
  PaintedFromList,   // every line in view drawn over the ones before it
  PaintedFromIndex,  // the same, the lines found through the spatial index
  Taken,             // from the oldest line on, each taking what is left
  PaintedThenTaken,  // a few of the newest painted, the rest taken
};
extern LayerWay layerWay;
// The bands of rows the record is made in, each on a thread of its own:
// chosen by the work when 0, else that many for the tests.
extern int layerBands;
