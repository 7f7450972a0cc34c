/*
 * Prepares and widens the set of pixels that TakeLine may still take. The set is kept as a bit per
 * pixel, as counts per small and large tile and as a total, and these must always agree, because
 * TakeLine passes over tiles whose count is zero. StartTaking resets all of them and comes first;
 * AddToTake then adds to them.
 */
#include "render/topmost_walk.h"

#include <algorithm>
#include <iterator>

namespace {

// The pixels of [from, to] on a line of `size` pixels starting at `start`.
int Overlap(int start, int size, int from, int to) {
  return std::max(0, std::min(start + size - 1, to) - std::max(start, from) + 1);
}

// Both ends are included: 60 to 70 clears bits 60..63 of word 0 and bits 0..6 of word 1.
void ClearBits(std::uint64_t* words, unsigned from, unsigned to) {
  for (unsigned w = from >> 6; w <= to >> 6; ++w) {
    const unsigned lo = w == from >> 6 ? from & 63 : 0;
    const unsigned hi = w == to >> 6 ? to & 63 : 63;
    // A last bit of 63 has its own case, since shifting a 64-bit value by 64 is undefined.
    const std::uint64_t span =
        hi == 63 ? ~std::uint64_t{0} << lo
                 : ((std::uint64_t{1} << (hi + 1)) - 1) & (~std::uint64_t{0} << lo);
    words[w] &= ~span;
  }
}

}  // namespace

void StartTaking(UntakenPixels& pixels, const ScreenBox& box) {
  std::fill(std::begin(pixels.taken), std::end(pixels.taken), ~std::uint64_t{0});
  std::fill(std::begin(pixels.fine), std::end(pixels.fine), std::uint16_t{0});
  std::fill(std::begin(pixels.coarse), std::end(pixels.coarse), std::uint16_t{0});
  pixels.left = 0;
  // An empty box stops here with every bit set and every count zero, so nothing is to take.
  if (box.left > box.right || box.top > box.bottom) return;
  for (int y = box.top; y <= box.bottom; ++y) {
    const unsigned row = static_cast<unsigned>(y * kScreenWidth);
    ClearBits(pixels.taken, row + static_cast<unsigned>(box.left),
              row + static_cast<unsigned>(box.right));
  }
  constexpr int kFine = UntakenPixels::kFine;
  constexpr int kCoarse = UntakenPixels::kCoarse;
  for (int ty = 0; ty < UntakenPixels::kFineDown; ++ty) {
    // With box.left 10, the first tile of 16 columns has 15 - 10 + 1 = 6 of them in the box.
    const int rows = Overlap(ty * kFine, kFine, box.top, box.bottom);
    for (int tx = 0; tx < UntakenPixels::kFineAcross; ++tx) {
      pixels.fine[ty * UntakenPixels::kFineAcross + tx] =
          static_cast<std::uint16_t>(rows * Overlap(tx * kFine, kFine, box.left, box.right));
    }
  }
  // A full tile counts 64 * 64 = 4096, which fits 16 bits.
  for (int ty = 0; ty < UntakenPixels::kCoarseDown; ++ty) {
    const int rows = Overlap(ty * kCoarse, kCoarse, box.top, box.bottom);
    for (int tx = 0; tx < UntakenPixels::kCoarseAcross; ++tx) {
      pixels.coarse[ty * UntakenPixels::kCoarseAcross + tx] =
          static_cast<std::uint16_t>(rows * Overlap(tx * kCoarse, kCoarse, box.left, box.right));
    }
  }
  pixels.left = static_cast<std::size_t>(box.right - box.left + 1) *
                static_cast<std::size_t>(box.bottom - box.top + 1);
}

void AddToTake(UntakenPixels& pixels, int row, int left, int right) {
  const unsigned base = static_cast<unsigned>(row * kScreenWidth);
  for (int x = left; x <= right; ++x) {
    const unsigned offset = base + static_cast<unsigned>(x);
    std::uint64_t& word = pixels.taken[offset >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (offset & 63);
    // A pixel still to take is already counted; counting it twice would keep its tiles from
    // reaching zero.
    if ((word & bit) == 0) continue;
    word &= ~bit;
    ++pixels.fine[topmost_detail::FineTileOf(static_cast<unsigned>(x), static_cast<unsigned>(row))];
    ++pixels.coarse[topmost_detail::CoarseTileOf(static_cast<unsigned>(x),
                                                 static_cast<unsigned>(row))];
    ++pixels.left;
  }
}
