#pragma once
// The value of a decimal without an exponent ("-12.5", ".5", "7."), as the
// file reader has already checked it: correctly rounded to the nearest double.

#include <string_view>

// The powers of ten that a double holds exactly, 10^0 to 10^22: one
// multiplication or division by one of them is correctly rounded.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// False when the text is not such a number (the value is left alone then).
bool ParseFixedDecimal(std::string_view text, double& value);
