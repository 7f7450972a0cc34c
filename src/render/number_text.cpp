#include "render/number_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  const bool negative = value < 0;
  // The exact expansion carries enough extra digits that only the digit after
  // the last place decides the rounding.
  constexpr int kExtra = 40;
  std::vector<char> buffer(std::size_t(320 + decimals + kExtra));
  const int n =
      std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + kExtra, std::fabs(value));
  std::string digits(buffer.data(), static_cast<std::size_t>(n));
  const std::size_t dot = digits.find('.');
  const bool roundUp = digits[dot + 1 + static_cast<std::size_t>(decimals)] >= '5';
  digits.resize(dot + 1 + static_cast<std::size_t>(decimals));
  if (decimals == 0) digits.pop_back();
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<std::size_t>(i)] == '.') continue;
      if (digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
      } else {
        ++digits[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  bool allZero = true;
  for (char c : digits) allZero = allZero && (c == '0' || c == '.');
  if (negative && !allZero) digits.insert(digits.begin(), '-');
  return digits;
}
