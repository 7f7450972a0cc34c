#pragma once
// Whole numbers and fixed-point decimals as the exported files write them.

#include <cstdint>
#include <string>

void AppendInteger(std::string& out, std::int64_t value);
// value / 10^decimals (decimals 0..11) without trailing zeros: "-0.508",
// "2", "0".
void AppendDecimal(std::string& out, std::int64_t value, int decimals);
// value / divisor to the nearest whole number, halves away from zero.
std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor);
