#pragma once
// Fixed-point decimal text of coordinates, as the file and the status bar
// write them: the integer part, "." and the places, a leading "-" when the
// value is negative (also when every digit shown is 0), no exponent. The
// fraction is rounded halves away from zero by one of two rules.

#include <cstddef>
#include <cstdint>
#include <string>

// Room for any finite double with six places, its sign and a terminating zero.
inline constexpr std::size_t kFixedTextSize = 320;

enum class Rounding {
  // The exact value of the double is rounded (the status bar: 1.0005, stored
  // as 1.000499999..., shows 1.000).
  Exact,
  // The fraction times 10^places is computed in floating point and that
  // product is rounded (the file: 0.123455, read from a file, is written
  // back as 0.12346, as it was written).
  ScaledProduct,
};

// Writes the text of a value with `places` decimals (0..6) into out, which
// holds at least kFixedTextSize characters, and a terminating zero; returns
// the length. Allocates nothing, so it may run on every pass. A value that is
// not finite gives "NAN", "INF" or "-INF".
std::size_t FormatFixed(char* out, double value, int places, Rounding rounding);

// A finite magnitude below 2^53 as FormatFixed writes it: its whole part and
// its `places` decimals (0..6), with a fraction that rounds up to a whole
// one carried over.
void SplitFixed(double magnitude, int places, Rounding rounding, std::uint64_t& whole,
                std::uint64_t& fraction);

// Whole numbers of a fixed point, as the exported files write them: value
// itself, or value / 10^places (0..11) without trailing zeros ("-0.508",
// "2", "0"). The digits are put together in a buffer and appended at once.
void AppendInteger(std::string& out, std::int64_t value);
void AppendScaled(std::string& out, std::int64_t value, int places);
