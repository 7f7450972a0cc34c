#include "platform/decimal_parse.h"

#include <charconv>
#include <cstdlib>
#include <string>

// The C++ library of the web build (libc++ 14) has no floating-point
// from_chars; strtod rounds correctly too and, with the checked forms and
// the C locale, reads the same numbers.
bool ParseFixedDecimal(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double parsed = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  value = parsed;
  return true;
#else
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != '.' && !(c == '-' && i == 0)) return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return false;
  value = parsed;
  return true;
#endif
}
