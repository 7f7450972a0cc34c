// The fixed-point text of coordinates, by both rounding rules, against an
// oracle made from the exact decimal expansion of each double.
#include "model/decimal_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

std::string Fixed(double value, int places, Rounding rounding) {
  char text[kFixedTextSize];
  const std::size_t length = FormatFixed(text, value, places, rounding);
  EXPECT_EQ(length, std::string(text).size());
  return std::string(text, length);
}

// The exact expansion, then halves away from zero: the value lies at or
// beyond half a unit of the last place exactly when the next digit is 5 or
// more.
std::string ExactOracle(double value, int places) {
  char digits[1200];
  std::snprintf(digits, sizeof digits, "%.*f", places + 1100, std::fabs(value));
  std::string text(digits);
  const std::size_t keep = text.find('.') + (places > 0 ? places + 1 : 0);
  const bool up = text[text.find('.') + places + 1] >= '5';
  text.resize(keep);
  if (up) {
    std::size_t i = text.size();
    for (; i > 0; --i) {
      char& c = text[i - 1];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    }
    if (i == 0) text.insert(text.begin(), '1');
  }
  return (value < 0 ? "-" : "") + text;
}

TEST(DecimalText, BothRulesOnPlainValues) {
  struct Case {
    double value;
    int places;
    const char* text;
  } cases[] = {
      {0, 3, "0.000"},
      {-0.0, 5, "0.00000"},
      {10, 3, "10.000"},
      {-10, 3, "-10.000"},
      {12.5, 5, "12.50000"},
      {0.0625, 3, "0.063"},  // an exact half rounds away from zero
      {-0.0625, 3, "-0.063"},
      {9.9996, 3, "10.000"},
      {-0.00038, 3, "-0.000"},  // negative: the sign stays although every digit is 0
      {-0.000001, 5, "-0.00000"},
      {7, 0, "7"},
      {1e20, 5, "100000000000000000000.00000"},
      {9007199254740993.0, 3, "9007199254740992.000"},
  };
  for (const Case& c : cases) {
    for (Rounding rounding : {Rounding::Exact, Rounding::ScaledProduct}) {
      EXPECT_EQ(Fixed(c.value, c.places, rounding), c.text) << c.value;
    }
  }
  EXPECT_EQ(Fixed(NAN, 3, Rounding::Exact), "NAN");
  EXPECT_EQ(Fixed(-INFINITY, 5, Rounding::ScaledProduct), "-INF");
  EXPECT_EQ(Fixed(DBL_MAX, 6, Rounding::Exact).size(), 309u + 7u);
}

// Where the two rules part: the double nearest 0.123455 lies just below the
// half, but its fraction times 100000 rounds to 12345.5 in floating point.
TEST(DecimalText, TheRulesDifferOnlyNearHalves) {
  EXPECT_EQ(Fixed(1.0005, 3, Rounding::Exact), "1.000");
  EXPECT_EQ(Fixed(0.123455, 5, Rounding::Exact), "0.12345");
  EXPECT_EQ(Fixed(0.123455, 5, Rounding::ScaledProduct), "0.12346");
}

TEST(DecimalText, ExactRuleAgreesWithTheExpansion) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> places(0, 6);
  std::uniform_real_distribution<double> exponent(-12, 18);
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, exponent(random));
    const double value = (random() & 1) != 0 ? magnitude : -magnitude;
    const int p = places(random);
    ASSERT_EQ(Fixed(value, p, Rounding::Exact), ExactOracle(value, p)) << value << " " << p;
  }
  // Decimal ties written with few digits, as mouse positions and files give them.
  for (int k = -20000; k <= 20000; ++k) {
    const double value = k / 2048.0;
    ASSERT_EQ(Fixed(value, 3, Rounding::Exact), ExactOracle(value, 3)) << value;
  }
}

}  // namespace
