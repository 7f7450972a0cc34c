#pragma once
// The colours of the board's elements, one rule each.

#include <cstdint>

#include "model/records.h"

// A connection's colour by condition, first matching row wins: the one
// under the mouse, the board's newest, the marked net, the others.
inline std::uint8_t ConnectionColourOf(const Connection* c, const Connection* hover,
                                       const Connection* newest) {
  if (c == hover) return c->netMark == 1 ? 14 : 15;
  if (c == newest) return 12;
  if (c->netMark == 1) return 6;
  return 7;
}

// The colour rules without the mouse: what an element shows when nothing is
// under the mouse (the board drawing adds the hover colours on top).
int PlainConnectionColour(const Board* board, const Connection* c);
int PlainPointColour(const Point* p);
// Light cyan for an outline of the given group, blue otherwise.
int OutlineColour(const Outline* outline, const Group* group);
