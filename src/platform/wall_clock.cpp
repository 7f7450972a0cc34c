/*
 * Gives the time as seconds, from the environment or the system clock, and formats such seconds as
 * UTC text.
 */
#include "platform/wall_clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

std::int64_t WallClockSeconds() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  // An empty value would otherwise parse as 0, which is 1970.
  if (fixed != nullptr && *fixed != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(fixed, &end, 10);
    // The whole value must be a number: "12x" falls through to the clock.
    if (*end == '\0' && seconds >= 0) return seconds;
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::string IsoDateTime(std::int64_t seconds) {
  const auto when = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (gmtime_r(&when, &parts) == nullptr) return "1970-01-01T00:00:00+00:00";
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}
