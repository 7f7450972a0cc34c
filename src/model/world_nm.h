#pragma once
// World coordinates as lengths of the made board: nanometres by the board's
// unit, rounded as the saved file rounds them. The export and the design
// check measure with this one conversion, so what the check finds is what a
// fab would make.

#include <cstdint>

// Gerber's 4.6 format holds at most 9999.999999 mm; every format keeps to it.
inline constexpr std::int64_t kMaxCoordinateNm = 9'999'999'999;

// value / divisor (positive) to the nearest whole number, halves away from
// zero. Inline: the divisors are constants where it runs for every point.
inline std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  const std::int64_t rest = value % divisor;
  if (2 * (rest < 0 ? -rest : rest) >= divisor) return quotient + (value < 0 ? -1 : 1);
  return quotient;
}

// A world coordinate in nanometres: first to the five decimals that the CUP
// file keeps (so a board exports as its saved file does), then times the
// unit, to the nearest nanometre, halves away from zero, in integer
// arithmetic. False when the result lies beyond kMaxCoordinateNm.
bool WorldToNm(double world, std::int64_t unitPm, std::int64_t& nm);
