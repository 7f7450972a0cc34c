#pragma once
// Whole numbers and fixed-point decimals as the exported files write them.

#include <cstdint>
#include <string>

void AppendInteger(std::string& out, std::int64_t value);
// value / 10^decimals (decimals 0..11) without trailing zeros: "-0.508",
// "2", "0".
void AppendDecimal(std::string& out, std::int64_t value, int decimals);
// value / divisor (positive) to the nearest whole number, halves away from
// zero. Inline: the divisors are constants where it runs for every point.
inline std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  const std::int64_t rest = value % divisor;
  if (2 * (rest < 0 ? -rest : rest) >= divisor) return quotient + (value < 0 ? -1 : 1);
  return quotient;
}
