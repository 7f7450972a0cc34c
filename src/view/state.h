#pragma once
// The view: which world point is shown where, at which magnification, and
// the grid.

#include <cstdint>

#include "model/types.h"

extern Float48 originX;         // world X shown at the view centre
extern Float48 originY;         // world Y shown at the view centre
extern std::int16_t centreX;    // screen column of the view centre
extern std::int16_t centreY;    // screen row of the view centre
extern std::uint16_t zoom;      // magnification in percent (never 0)
extern std::int16_t zoomStep;   // percent per zoom key
extern bool gridOn;             // grid shown and positions snapped
extern std::uint16_t gridSize;  // grid spacing in world units, 4..128
extern Float48 recentreX;       // origin recorded by the last recentre that moved it
extern Float48 recentreY;       // (its Y)
extern bool viewMoved;          // the last recentre changed the origin
extern bool viewDragging;       // the middle button holds a world point under the pointer
extern Float48 viewDragX;       // that world point (X)
extern Float48 viewDragY;       // (its Y)
