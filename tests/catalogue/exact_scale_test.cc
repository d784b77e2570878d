// Products of written factors round once, at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue/exact_factor.h"
#include "catalogue/record_reader.h"

namespace {

using catalogue::ExactScale;

ExactScale Written(const char* text) { return ExactScale(catalogue::records::ReadExactReal(text)); }

// amount × Π factor^power, applied once.
double Product(double amount, std::initializer_list<std::pair<const char*, int>> terms) {
  ExactScale scale;
  for (auto [text, power] : terms) scale.Multiply(Written(text), power);
  return scale.Apply(amount);
}

TEST(ExactScale, RoundsTheWholeProductOnce) {
  // In doubles 1.1 × 1.1 is 1.2100000000000002 and 0.1 × 3 is
  // 0.30000000000000004: each step rounds.
  EXPECT_EQ(Product(1, {{"1.1", 2}}), 1.21);
  EXPECT_EQ(Product(3, {{".1", 1}}), 0.3);
  // Feet per metre over inches per metre, written to 26 digits: 1/12.
  EXPECT_EQ(Product(1, {{"39.3700787401574803149606", 1}, {"3.2808398950131233595800525", -1}}),
            12);
  // A factor and its inverse, to a high power, cancel.
  EXPECT_EQ(Product(7, {{"3.2808398950131233595800525", 40}, {"3.2808398950131233595800525", -40}}),
            7);
  // Powers of ten are added, never multiplied: 10^-18 × 10^-18 × 10^36.
  EXPECT_EQ(Product(5, {{"1D-18", 2}, {"1D18", 2}}), 5);
  EXPECT_EQ(Product(1, {{"1D-3", 3}}), 1e-9);
  EXPECT_EQ(Product(-2.5, {{"1D2", 1}}), -250);
}

// Past the doubles' range the product is an infinity or lands below the
// normal doubles, which the caller treats as the overflow it is; inside,
// it may go far out and come back.
TEST(ExactScale, LeavesTheRangeOnlyWhereTheResultDoes) {
  EXPECT_EQ(Product(1, {{"1D300", 2}}), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Product(-1, {{"1D300", 2}}), -std::numeric_limits<double>::infinity());
  EXPECT_FALSE(std::isnormal(Product(1, {{"1D-300", 2}})));
  EXPECT_EQ(Product(1e300, {{"1D10", 10}, {"1D10", -10}}), 1e300);
  EXPECT_EQ(Product(1, {{"9.999", 64}, {"9.999", -63}}), 9.999);
}

}  // namespace
