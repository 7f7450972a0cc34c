#pragma once
// Discs of one radius drawn many times over (pads, holes): the coverage of
// their pixels worked out once for each of 8 x 8 positions of the centre
// within a pixel, then stamped. The centre moves by at most 1/16 pixel.

#include <cstdint>
#include <vector>

// Discs up to this radius (in pixels) are stamped; larger ones are few
// enough per picture to be drawn directly.
inline constexpr double kMaxStampRadius = 32;

struct DiscStamp {
  int size = 0;                      // pixels a side
  std::vector<std::uint8_t> levels;  // coverage 0..255, row-major; empty until made
};

struct DiscStamps {
  double radius = 0;
  DiscStamp stamps[64];
};

// Where a disc centred at (x, y) lands: the picture pixel of the stamp's
// first pixel, and the stamp (made on first use).
const DiscStamp& StampFor(DiscStamps& discs, double x, double y, int& left, int& top);
