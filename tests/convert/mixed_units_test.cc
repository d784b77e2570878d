#include "convert/mixed_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  const char* name;
  double value;                // in the last unit
  std::vector<double> sizes;   // each unit but the last, in the last unit
  bool negative;
  std::vector<double> wholes;
  double last;
};

// clang-format off
const SplitCase kSplits[] = {
  // 180 cm in inches (180 / 2.54), then feet of 12 inches.
  {"feet and inches",        70.86614173228347,  {12},          false, {5},       10.8661417322835},
  {"exactly whole",          72,                 {12},          false, {6},       0},
  {"noise below a whole",    71.99999999999999,  {12},          false, {6},       0},
  {"noise above a whole",    72.00000000000001,  {12},          false, {6},       0},
  {"hours minutes seconds",  3725,               {3600, 60},    false, {1, 2},    5},
  {"carried up two units",   3599.99999999999,   {3600, 60},    false, {1, 0},    0},
  {"less than the first",    5,                  {12},          false, {0},       5},
  {"zero",                   0,                  {12},          false, {0},       0},
  {"negative: sizes, sign",  -18,                {12},          true,  {1},       6},
  // A larger unit after a smaller (in;ft): 180 cm in feet, inches of 1/12 foot.
  {"larger unit last",       5.905511811023622,  {1.0 / 12},    false, {70},      0.07217847769029},
  // Metres and inches, whose ratio is no short decimal: 2 m is 78.74... in.
  {"inexact ratio",          78.74015748031496,  {39.37007874015748}, false, {2}, 0},
};
// clang-format on

TEST(SplitMixed, WholeUnitsFirstTheRestInTheLast) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.name);
    convert::MixedSplit split = convert::SplitMixed(c.value, c.sizes);
    EXPECT_EQ(split.negative, c.negative);
    EXPECT_EQ(split.wholes, c.wholes);
    EXPECT_NEAR(split.last, c.last, 1e-13);
  }
}

TEST(SplitMixed, TheLastUnitKeepsOnlyTheDigitsTheValueHolds) {
  // A mile and a hundred-thousandth of an inch: the value holds ten
  // decimals of an inch, and the rest of the double's bits are noise.
  convert::MixedSplit split = convert::SplitMixed(63360.00001, std::vector<double>{63360});
  EXPECT_EQ(split.wholes, std::vector<double>{1});
  EXPECT_DOUBLE_EQ(split.last, 1e-5);
}

struct InverseCase {
  const char* name;
  catalogue::DimensionVector quantity, accumulated;
  bool inverse;
};

catalogue::DimensionVector V(int16_t distance, int16_t mass, int16_t time) {
  catalogue::DimensionVector v;
  v.Exponents = {distance, mass, time, 0, 0, 0, 0};
  return v;
}

// The accumulated vector is the quantity's less the target's.
// clang-format off
const InverseCase kInverses[] = {
  {"fuel economy: DISTANCE^-2 to DISTANCE^2", V(-2, 0, 0), V(-4, 0, 0), true},
  {"pace: TIME per DISTANCE to its inverse",  V(-1, 0, 1), V(-2, 0, 2), true},
  {"same dimensions",                         V(1, 0, 0),  V(0, 0, 0),  false},
  {"inverse in one dimension only",           V(1, 0, -1), V(2, 0, -1), false},
  {"square of the inverse",                   V(1, 0, 0),  V(3, 0, 0),  false},
  {"another dimension",                       V(1, 0, 0),  V(1, -1, 0), false},
  {"no dimensions",                           V(0, 0, 0),  V(0, 0, 0),  false},
};
// clang-format on

TEST(TargetIsInverse, OnlyTheExactInverse) {
  for (const InverseCase& c : kInverses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(convert::TargetIsInverse(c.quantity, c.accumulated), c.inverse);
  }
}

}  // namespace
