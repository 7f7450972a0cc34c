#pragma once
// The date and time of day that made files record (the fab order's creation
// date), as the world has it: SOURCE_DATE_EPOCH when it is set to a number
// of seconds (for files that build the same twice), else the system's
// clock.

#include <cstdint>
#include <string>

// Seconds since 1970, UTC.
std::int64_t WallClockSeconds();
// Those seconds as ISO 8601 in UTC: "2027-01-02T18:32:01+00:00".
std::string IsoDateTime(std::int64_t seconds);
