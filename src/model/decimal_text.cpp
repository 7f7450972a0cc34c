#include "model/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,         1000,
                                          10000,     100000,     1000000,     10000000,
                                          100000000, 1000000000, 10000000000, 100000000000};
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53: from here on every double is whole

// round(fraction * 10^places), halves away from zero, computed exactly: the
// fraction is M * 2^-shift with a 53-bit M, so the product is an integer of
// at most 73 bits over a power of two.
std::uint64_t ExactRoundedFraction(double fraction, int places) {
  if (fraction == 0.0) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(fraction, &exponent);  // fraction = mantissa * 2^exponent
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int shift = 53 - exponent;  // fraction = m * 2^-shift, shift > 53
  if (shift > 120) return 0;        // far below half a unit of the last place
  const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPowersOfTen[places];
  const unsigned __int128 one = 1;
  std::uint64_t rounded = static_cast<std::uint64_t>(product >> shift);
  const unsigned __int128 rest = product & ((one << shift) - 1);
  if (rest >= (one << (shift - 1))) ++rounded;
  return rounded;
}

std::uint64_t RoundedFraction(double fraction, int places, Rounding rounding) {
  if (rounding == Rounding::Exact) return ExactRoundedFraction(fraction, places);
  return static_cast<std::uint64_t>(
      std::round(fraction * static_cast<double>(kPowersOfTen[places])));
}

std::size_t Copy(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length + 1);
  return length;
}

// Digits put together backwards, from the end of a buffer.
char* PutDigits(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// The magnitude in unsigned arithmetic: the most negative value has none in
// 64 signed bits.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace

void SplitFixed(double magnitude, int places, Rounding rounding, std::uint64_t& whole,
                std::uint64_t& fraction) {
  whole = static_cast<std::uint64_t>(magnitude);
  fraction = RoundedFraction(magnitude - static_cast<double>(whole), places, rounding);
  if (fraction == kPowersOfTen[places]) {  // 9.9999996 -> 10.00000
    ++whole;
    fraction = 0;
  }
}

std::size_t FormatFixed(char* out, double value, int places, Rounding rounding) {
  if (std::isnan(value)) return Copy(out, "NAN");
  if (std::isinf(value)) return Copy(out, value < 0 ? "-INF" : "INF");
  if (places < 0) places = 0;
  if (places > 6) places = 6;
  char* p = out;
  if (value < 0) *p++ = '-';
  const double m = std::fabs(value);
  std::uint64_t fraction = 0;
  if (m >= kExactIntegers) {
    p = std::to_chars(p, out + kFixedTextSize - 8, m, std::chars_format::fixed, 0).ptr;
  } else {
    std::uint64_t whole = 0;
    SplitFixed(m, places, rounding, whole, fraction);
    p = std::to_chars(p, out + kFixedTextSize - 8, whole).ptr;
  }
  if (places > 0) {
    *p++ = '.';
    for (int d = places - 1; d >= 0; --d, fraction /= 10)
      p[d] = static_cast<char>('0' + fraction % 10);
    p += places;
  }
  *p = '\0';
  return static_cast<std::size_t>(p - out);
}

void AppendInteger(std::string& out, std::int64_t value) {
  char text[24];
  char* start = PutDigits(text + sizeof text, Magnitude(value));
  if (value < 0) *--start = '-';
  out.append(start, text + sizeof text - start);
}

void AppendScaled(std::string& out, std::int64_t value, int places) {
  const std::uint64_t scale = kPowersOfTen[places];
  const std::uint64_t magnitude = Magnitude(value);
  char text[48];
  char* start = text + sizeof text;
  std::uint64_t fraction = magnitude % scale;
  if (fraction != 0) {
    int shown = places;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --shown;
    }
    for (; shown > 0; --shown, fraction /= 10) *--start = static_cast<char>('0' + fraction % 10);
    *--start = '.';
  }
  start = PutDigits(start, magnitude / scale);
  if (value < 0) *--start = '-';
  out.append(start, text + sizeof text - start);
}
