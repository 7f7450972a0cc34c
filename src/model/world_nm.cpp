#include "model/world_nm.h"

#include <cmath>

#include "model/decimal_text.h"

namespace {

constexpr double kMaxFileMagnitude = 9.0e13;                  // its 1e-5 units still fit 64 bits
constexpr std::int64_t kPmPerNmTimesFileUnits = 100'000'000;  // 1e3 pm/nm x 1e5 units

// The coordinate in 1e-5 units as the CUP writer rounds it.
std::int64_t FileUnits(double world) {
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;
  SplitFixed(std::fabs(world), 5, Rounding::ScaledProduct, whole, decimals);
  const auto units = static_cast<std::int64_t>(whole * 100'000 + decimals);
  return world < 0 ? -units : units;
}

}  // namespace

bool WorldToNm(double world, std::int64_t unitPm, std::int64_t& nm) {
  if (!(std::fabs(world) < kMaxFileMagnitude)) return false;  // NaN included
  const std::int64_t units = FileUnits(world);
  std::int64_t product = 0;
  __int128 quotient = 0;
  if (!__builtin_mul_overflow(units, unitPm, &product)) {
    quotient = DivideRounded(product, kPmPerNmTimesFileUnits);  // the common case, in 64 bits
  } else {
    const __int128 wide = static_cast<__int128>(units) * unitPm;
    const __int128 rest = wide % kPmPerNmTimesFileUnits;
    quotient = wide / kPmPerNmTimesFileUnits;
    if (2 * (rest < 0 ? -rest : rest) >= kPmPerNmTimesFileUnits) quotient += wide < 0 ? -1 : 1;
  }
  if (quotient > kMaxCoordinateNm || quotient < -kMaxCoordinateNm) return false;
  nm = static_cast<std::int64_t>(quotient);
  return true;
}
