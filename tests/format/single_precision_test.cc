#include "format/single_precision.h"

#include <gtest/gtest.h>

#include "base/fault.h"

namespace {

using format::SinglePrecisionText;

TEST(SinglePrecisionText, SevenDigitsOfTheNearestFloat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {99.779328, "9.977 933 E+01  "},
      {5280, "5.280 000 E+03  "},
      {0.5, "5.000 000 E-01  "},
      {1e20, "1.000 000 E+20  "},
      {0, "0.000 000 E+00  "},
      {-2344.57777777778, "-2.344 578 E+03  "},
      // 0.1 as a float is 0.100000001490116...
      {0.1, "1.000 000 E-01  "},
      // The float nearest to 16777217 is 16777216.
      {16777217, "1.677 722 E+07  "},
      {3.4e38, "3.400 000 E+38  "},
      {1e-40, "9.999 946 E-41  "},
      {9.9999999, "1.000 000 E+01  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinglePrecisionText(c.value), c.text) << c.value;
  }
}

TEST(SinglePrecisionText, BeyondTheFloatRangeIsAFault) {
  for (double value : {3.5e38, -1e39, 1e300}) {
    EXPECT_THROW(SinglePrecisionText(value), base::RuntimeFault) << value;
  }
}

}  // namespace
