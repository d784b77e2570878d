#include "format/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using format::DecimalDigits;
using format::SixteenDigitsOfAnyRange;
using format::SixteenDigitsOfMidRange;

std::string Shown(const DecimalDigits& number) {
  return std::string(number.digits, number.count) + " point " + std::to_string(number.point);
}

// The integer arithmetic must give the library's digits wherever it answers,
// and answer all through its range.
void ExpectLibraryDigits(double magnitude) {
  const bool in_range = magnitude >= 1e-4 && magnitude < 0x1p53;
  std::optional<DecimalDigits> quick = SixteenDigitsOfMidRange(magnitude);
  ASSERT_EQ(quick.has_value(), in_range) << magnitude;
  if (quick) {
    EXPECT_EQ(Shown(*quick), Shown(SixteenDigitsOfAnyRange(magnitude)))
        << std::hexfloat << magnitude;
  }
}

TEST(SixteenDigitsOfMidRange, EdgesTiesAndCarries) {
  const double cases[] = {
      // The ends of the range, and the values beside them.
      1e-4, std::nextafter(1e-4, 0), std::nextafter(1e-4, 1), 0x1p53, std::nextafter(0x1p53, 0),
      // Leading zeros after the point, one to three of them.
      0.0999999999999999, 0.05, 0.001234, 0.00012345678901234,
      // Exactly halfway at the seventeenth digit: to the even neighbour.
      1234567890123456.5, 1234567890123457.5, 123456789012345.25, 123456789012345.75,
      12345678901234.125, 0.5, 0.25,
      // Rounding up that carries into a new leading digit.
      9.999999999999999, 999999999999999.9, 0.9999999999999999, std::nextafter(1.0, 0),
      // Integers, with and without fraction bits in the mantissa.
      1, 5280, 4503599627370495, 4503599627370496.5, 9007199254740991,
      99.779328, 0.1 + 0.2, 1.0 / 3};
  for (double magnitude : cases) ExpectLibraryDigits(magnitude);
}

// Every binary exponent of the range, with random mantissas and their
// neighbours, and values halfway between two sixteen-digit texts.
TEST(SixteenDigitsOfMidRange, SweepOfTheRange) {
  std::mt19937_64 random(20240611);
  for (int exponent = -15; exponent <= 53; ++exponent) {
    for (int i = 0; i < 300; ++i) {
      const auto mantissa = static_cast<double>((random() >> 11) | (1ULL << 52));
      const double magnitude = std::ldexp(mantissa, exponent - 53);
      ExpectLibraryDigits(magnitude);
      ExpectLibraryDigits(std::nextafter(magnitude, 0));
    }
  }
  // An integer part of 17 - k digits and k binary places: 17 significant
  // digits ending in 5.
  for (int k = 1; k <= 16; ++k) {
    for (int i = 0; i < 300; ++i) {
      const double low = std::pow(10.0, 16 - k);
      const double whole = std::floor(low * (1 + 8.9 * std::ldexp(double(random() >> 11), -53)));
      const double fraction = double((random() % (1ULL << k)) | 1) / std::ldexp(1.0, k);
      if (whole + fraction < 0x1p53) ExpectLibraryDigits(whole + fraction);
    }
  }
}

}  // namespace
