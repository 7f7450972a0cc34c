#pragma once
// The walk that makes the record of the topmost connections on dense
// boards: lines taken from the oldest (drawn last, so on top) on, each
// taking the pixels no older line took, until every pixel that a line can
// reach is taken. Tiles of the area count the pixels still to take, so a
// line is followed pixel by pixel only where some are left.

#include <cstddef>
#include <cstdint>

#include "platform/graphics.h"

// Which pixels are still to take: a bit per screen pixel, and counts per
// tile of 16 x 16 and of 64 x 64 pixels.
struct UntakenPixels {
  static constexpr int kFine = 16;
  static constexpr int kCoarse = 64;
  static constexpr int kFineAcross = kScreenWidth / kFine;
  static constexpr int kCoarseAcross = kScreenWidth / kCoarse;
  static constexpr int kFineDown = kScreenHeight / kFine;
  static constexpr int kCoarseDown = (kScreenHeight + kCoarse - 1) / kCoarse;
  std::uint64_t taken[kScreenWidth * kScreenHeight / 64];  // 1: nothing to take there
  std::uint16_t fine[kFineAcross * kFineDown];
  std::uint16_t coarse[kCoarseAcross * kCoarseDown];
  std::size_t left;  // pixels still to take
};
static_assert(kScreenWidth % UntakenPixels::kCoarse == 0 &&
              kScreenHeight % UntakenPixels::kFine == 0 && kScreenWidth % 64 == 0);

// Only the pixels of the box (bounds inclusive, within the screen) are to take.
void StartTaking(UntakenPixels& pixels, const ScreenBox& box);
// Also those of a row from column `left` to `right`.
void AddToTake(UntakenPixels& pixels, int row, int left, int right);

// Takes (calls take(offset) for) every pixel of the solid line between the
// two ends (on the screen) that lies in rows top..bottom and is still to
// take; the number of the line's pixels in those rows.
template <typename Take>
int TakeLine(UntakenPixels& pixels, int x1, int y1, int x2, int y2, int top, int bottom,
             Take&& take);

#include "render/topmost_walk_inline.h"
