#pragma once
// Which edge the board has: the closed outlines of the group that its
// settings name (OKRAJ), or without one the rectangle around all copper
// grown by the margin (OKRAJNAVIC).
//
// The rectangle's own sides lie the margin away from the outermost copper,
// and everything else lies farther in: against it only copper nearer than the
// margin can be closer than the least distance to the edge (OKRAJODSTUP),
// so the rectangle is measured against only when the margin is the smaller
// (a setting that asks for it); copper is never beyond it.

#include "check/copper.h"

// The outlines of the edge group as rings: each with at least three
// vertices, all of them placeable, enclosing some area. None: no such group.
EdgeShape EdgeShapeOfGroup(const CheckBoard& check, const Board* board);
// The rectangle around the copper in range grown by the margin, in whole
// nanometres rounded outwards; none without copper.
EdgeShape RectangleAroundCopper(const CheckBoard& check);
// Whether the rectangle around the copper can give a finding at all.
bool RectangleMeasured(const CheckSettings& settings);
// The edge the board has now; true when it differs from the model's (which
// is then made anew).
bool RefreshEdge(CheckBoard& check, const Board* board);
