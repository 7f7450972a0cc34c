#pragma once
// Decimal texts of numbers as the screens show them.

#include <string>

// Fixed-point text with `decimals` places, the last place rounded half away
// from zero on the exact value ("%.3f" would round ties to even).
std::string FormatFixed(double value, int decimals);
