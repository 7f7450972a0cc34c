#include "render/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Room for the exact expansion of any double with the extra digits.
constexpr std::size_t kDigitsSize = 400;
constexpr int kExtraDigits = 40;

std::size_t Copy(char* out, std::size_t size, const char* text, std::size_t length) {
  if (size == 0) return 0;
  const std::size_t n = length < size - 1 ? length : size - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
  return n;
}

}  // namespace

std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals) {
  if (!std::isfinite(value)) {
    const char* text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return Copy(out, size, text, std::strlen(text));
  }
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  // digits[0] is kept free for a carry ("9.9995" -> "10.000") or the sign.
  char digits[kDigitsSize + 2];
  char* body = digits + 2;
  // The exact expansion carries enough extra digits that only the digit after
  // the last place decides the rounding.
  const int n = std::snprintf(body, kDigitsSize, "%.*f", decimals + kExtraDigits, std::fabs(value));
  const char* dot = std::strchr(body, '.');
  const std::size_t keep =
      static_cast<std::size_t>(dot - body) + 1 + static_cast<std::size_t>(decimals);
  const bool roundUp = n > 0 && body[keep] >= '5';
  std::size_t length = decimals == 0 ? keep - 1 : keep;
  char* start = body;
  if (roundUp) {
    std::size_t i = length;
    for (; i > 0; --i) {
      char& c = body[i - 1];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    }
    if (i == 0) {
      *--start = '1';
      ++length;
    }
  }
  bool allZero = true;
  for (std::size_t i = 0; i < length; ++i)
    allZero = allZero && (start[i] == '0' || start[i] == '.');
  if (value < 0 && !allZero) {
    *--start = '-';
    ++length;
  }
  return Copy(out, size, start, length);
}
