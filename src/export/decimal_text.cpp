#include "export/decimal_text.h"

#include <charconv>

void AppendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void AppendDecimal(std::string& out, std::int64_t value, int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The magnitude in unsigned arithmetic: the most negative value has none
  // in 64 signed bits.
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  if (value < 0) out += '-';
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, magnitude / scale);
  out.append(digits, result.ptr);
  std::uint64_t fraction = magnitude % scale;
  if (fraction == 0) return;
  int places = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --places;
  }
  char text[20];
  for (int i = places - 1; i >= 0; --i, fraction /= 10)
    text[i] = static_cast<char>('0' + fraction % 10);
  out += '.';
  out.append(text, static_cast<std::size_t>(places));
}

std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  const std::int64_t rest = value % divisor;
  if (2 * (rest < 0 ? -rest : rest) >= divisor) return quotient + (value < 0 ? -1 : 1);
  return quotient;
}
