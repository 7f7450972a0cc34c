#include "export/decimal_text.h"

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,         1000,
                                          10000,     100000,     1000000,     10000000,
                                          100000000, 1000000000, 10000000000, 100000000000};

// The digits are put together backwards in a buffer and appended at once:
// the exported files are mostly numbers.
char* PutDigits(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// The magnitude in unsigned arithmetic: the most negative value has none in
// 64 signed bits.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace

void AppendInteger(std::string& out, std::int64_t value) {
  char text[24];
  char* start = PutDigits(text + sizeof text, Magnitude(value));
  if (value < 0) *--start = '-';
  out.append(start, text + sizeof text - start);
}

void AppendDecimal(std::string& out, std::int64_t value, int decimals) {
  const std::uint64_t scale = kPowersOfTen[decimals];
  const std::uint64_t magnitude = Magnitude(value);
  char text[48];
  char* start = text + sizeof text;
  std::uint64_t fraction = magnitude % scale;
  if (fraction != 0) {
    int places = decimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    for (; places > 0; --places, fraction /= 10) *--start = static_cast<char>('0' + fraction % 10);
    *--start = '.';
  }
  start = PutDigits(start, magnitude / scale);
  if (value < 0) *--start = '-';
  out.append(start, text + sizeof text - start);
}
