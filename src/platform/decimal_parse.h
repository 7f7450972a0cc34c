#pragma once
// The value of a decimal without an exponent ("-12.5", ".5", "7."), as the
// file reader has already checked it: correctly rounded to the nearest double.

#include <string_view>

// False when the text is not such a number (the value is left alone then).
bool ParseFixedDecimal(std::string_view text, double& value);
