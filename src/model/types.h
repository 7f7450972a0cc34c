#pragma once
// Shared value types of the board model.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// World coordinates. The original type had a 40-bit mantissa; double holds
// every such value exactly and is what the arithmetic is carried in.
using Float48 = double;

// A place in world coordinates.
struct WorldXY {
  Float48 x;
  Float48 y;
};

// Equal to the bit, so that 0 and -0 (which the file tells apart) differ and
// NaN equals itself.
inline bool SameBits(Float48 a, Float48 b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A string with a fixed capacity: storing a longer text keeps its first N
// characters.
template <std::size_t N>
struct PStr {
  static_assert(N <= 255, "PStr capacity is at most 255");
  char text[N] = {};
  std::uint8_t len = 0;

  PStr() = default;
  PStr(std::string_view s) { Set(s); }  // NOLINT: implicit like a Pascal string
  void Set(std::string_view s) {
    len = static_cast<std::uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), len, text);
  }
  std::string_view View() const { return {text, len}; }
  std::string Str() const { return std::string(View()); }
  bool operator==(std::string_view s) const { return View() == s; }
};

using NameStr = PStr<64>;  // board and group names
// File names as the directory gives them, whole: a board saves to the name it
// was loaded from, never to a shortened one.
using FileNameStr = PStr<255>;
using TextStr = PStr<255>;  // working texts
