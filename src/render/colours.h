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

// The copper view's colours (render/copper_layer.h): copper brown as it is
// made, the tracks of the marked net yellow and the hovered track white (the
// normal view's marked and hover colours a step brighter, over copper),
// holes black as the background they open onto, the mask openings green as
// the mask, the board's edge cyan. Red is left for the design check.
inline constexpr std::uint8_t kCopperColour = 6;
inline constexpr std::uint8_t kCopperMarkedColour = 14;
inline constexpr std::uint8_t kCopperHoverColour = 15;
inline constexpr std::uint8_t kHoleColour = 0;
inline constexpr std::uint8_t kMaskColour = 2;
inline constexpr std::uint8_t kEdgeColour = 3;

inline std::uint8_t CopperTrackColour(const Connection* c, const Connection* hover) {
  if (c == hover) return kCopperHoverColour;
  return c->netMark == 1 ? kCopperMarkedColour : kCopperColour;
}

// The colour rules without the mouse: what an element shows when nothing is
// under the mouse (the board drawing adds the hover colours on top).
int PlainConnectionColour(const Board* board, const Connection* c);
int PlainPointColour(const Point* p);
// Light cyan for an outline of the given group, blue otherwise.
int OutlineColour(const Outline* outline, const Group* group);
