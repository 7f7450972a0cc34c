#pragma once
// TakeLine, included by topmost_walk.h.

#include <algorithm>
#include <cstdint>

namespace topmost_detail {

inline unsigned FineTileOf(unsigned x, unsigned y) {
  return (y / UntakenPixels::kFine) * UntakenPixels::kFineAcross + x / UntakenPixels::kFine;
}
inline unsigned CoarseTileOf(unsigned x, unsigned y) {
  return (y / UntakenPixels::kCoarse) * UntakenPixels::kCoarseAcross + x / UntakenPixels::kCoarse;
}

}  // namespace topmost_detail

// The pixels of WalkLineRowsOnScreen(x1, y1, x2, y2, top, bottom), less
// those in tiles with nothing left to take; their number before that. The walk goes by spans of the
// major axis within one column (or row) of tiles; over a span the minor coordinate moves by less
// than a tile, so the span lies in the tiles of its first and last pixel.
// The minor offset at step i is floor((major + 2 * i * minor) / (2 * major)),
// which is what the pixel walk's remainder counts.
template <typename Take>
int TakeLine(UntakenPixels& pixels, int x1, int y1, int x2, int y2, int top, int bottom,
             Take&& take) {
  using topmost_detail::CoarseTileOf;
  using topmost_detail::FineTileOf;
  auto takeAt = [&](int x, int y) {
    const unsigned offset = static_cast<unsigned>(y * kScreenWidth + x);
    std::uint64_t& word = pixels.taken[offset >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (offset & 63);
    if ((word & bit) != 0) return;
    word |= bit;
    --pixels.fine[FineTileOf(static_cast<unsigned>(x), static_cast<unsigned>(y))];
    --pixels.coarse[CoarseTileOf(static_cast<unsigned>(x), static_cast<unsigned>(y))];
    --pixels.left;
    take(static_cast<int>(offset));
  };
  const bool within = y1 >= top && y1 <= bottom && y2 >= top && y2 <= bottom;
  int dx = 0;
  int dy = 0;
  const bool xMajor = StartOfWalk(x1, y1, x2, y2, dx, dy);
  const int major = xMajor ? dx : dy;
  const int minorDelta = xMajor ? dy : dx;
  int first = 0;
  int end = major;  // the last step in the rows
  if (!within && !StepsInRows(xMajor, y1, major, minorDelta, top, bottom, first, end)) return 0;
  if (major == 0) {
    takeAt(x1, y1);
    return 1;
  }
  const int minor = minorDelta < 0 ? -minorDelta : minorDelta;
  const int sign = minorDelta < 0 ? -1 : 1;
  const int major0 = xMajor ? x1 : y1;
  const int minor0 = xMajor ? y1 : x1;
  const int twiceMajor = 2 * major;
  const int twiceMinor = 2 * minor;
  auto left = [&](const std::uint16_t* counts, unsigned (*tileOf)(unsigned, unsigned), int maj,
                  int min) {
    const unsigned a = static_cast<unsigned>(maj);
    const unsigned b = static_cast<unsigned>(min);
    return xMajor ? counts[tileOf(a, b)] : counts[tileOf(b, a)];
  };
  // The minor offset at step j is floor(1/2 + j * minor / major). Over spans
  // that are passed over it is taken in floating point, where it can be one
  // too small only on a whole number: both candidates are looked at then.
  const double slope = static_cast<double>(minor) / major;
  auto anyLeftAt = [&](const std::uint16_t* counts, unsigned (*tileOf)(unsigned, unsigned), int j) {
    const double t = 0.5 + j * slope;
    const int lo = static_cast<int>(t - 1e-9);
    const int hi = static_cast<int>(t + 1e-9);
    const int maj = major0 + j;
    return left(counts, tileOf, maj, minor0 + sign * lo) != 0 ||
           (hi != lo && left(counts, tileOf, maj, minor0 + sign * hi) != 0);
  };
  int i = first;
  bool exact = false;     // whether offset and remainder are those of step i
  int offset = 0;         // minor offset at step i
  int remainder = major;  // major + 2 * i * minor - 2 * major * offset
  // Whether the span from step i to step last lies in tiles with none left;
  // if so, the walk moves on past it.
  auto skip = [&](const std::uint16_t* counts, unsigned (*tileOf)(unsigned, unsigned), int last) {
    if (anyLeftAt(counts, tileOf, i) || anyLeftAt(counts, tileOf, last)) return false;
    i = last + 1;
    exact = false;
    return true;
  };
  constexpr int kCoarse = UntakenPixels::kCoarse;
  constexpr int kFine = UntakenPixels::kFine;
  while (i <= end) {
    const int coarseLast = std::min(end, i + (kCoarse - 1 - (major0 + i) % kCoarse));
    if (skip(pixels.coarse, CoarseTileOf, coarseLast)) continue;
    while (i <= coarseLast) {
      const int last = std::min(coarseLast, i + (kFine - 1 - (major0 + i) % kFine));
      if (skip(pixels.fine, FineTileOf, last)) continue;
      if (!exact) {
        const std::int64_t n = major + std::int64_t{twiceMinor} * i;
        offset = static_cast<int>(n / twiceMajor);
        remainder = static_cast<int>(n % twiceMajor);
        exact = true;
      }
      for (; i <= last; ++i) {
        const int mj = major0 + i;
        const int mn = minor0 + sign * offset;
        xMajor ? takeAt(mj, mn) : takeAt(mn, mj);
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
          remainder -= twiceMajor;
          ++offset;
        }
      }
    }
  }
  return end - first + 1;
}
