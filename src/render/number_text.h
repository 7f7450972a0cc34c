#pragma once
// Decimal texts of numbers as the screens show them.

#include <cstddef>

// Fixed-point text with `decimals` places (at most 6), the last place rounded
// half away from zero on the exact value ("%.3f" would round ties to even).
// Writes at most size - 1 characters and a terminating zero; returns the
// length. Allocates nothing, so it may run on every pass.
std::size_t FormatFixedInto(char* out, std::size_t size, double value, int decimals);
