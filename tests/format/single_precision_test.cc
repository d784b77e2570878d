#include "format/single_precision.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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
      // Exact ties of the eighth digit go to the even seventh.
      {8388607.5, "8.388 608 E+06  "},
      {4194304.5, "4.194 304 E+06  "},
      {123456.25, "1.234 562 E+05  "},
      {123456.75, "1.234 568 E+05  "},
      {10000005, "1.000 000 E+07  "},
      {10000015, "1.000 002 E+07  "},
      {16777215, "1.677 722 E+07  "},
      // Rounding up that carries into the next power of ten: the float of
      // 9.9999995e-05 is 9.99999974...e-05; 99999997952 is a float.
      {9.9999995e-05, "1.000 000 E-04  "},
      {99999997952, "1.000 000 E+11  "},
      {-9999999.5, "-1.000 000 E+07  "},
      {1.4e-45, "1.401 298 E-45  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinglePrecisionText(c.value), c.text) << c.value;
  }
}

// The float through std::to_chars's own correctly rounded expansion, in the
// same layout: the reference for the digits worked out in integers.
std::string LibraryText(float value) {
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(value)),
                                  std::chars_format::scientific, 6)
                        .ptr;
  const std::string text(buffer, end);  // d.dddddde[+-]xx
  const std::size_t e = text.find('e');
  std::string exponent = text.substr(e + 2);
  if (exponent.size() < 2) exponent.insert(0, "0");
  return (value < 0 ? "-" : "") + text.substr(0, 5) + " " + text.substr(5, 3) + " E" + text[e + 1] +
         exponent + "  ";
}

void ExpectAsTheLibrary(float value) {
  EXPECT_EQ(SinglePrecisionText(value), LibraryText(value)) << std::hexfloat << value;
  EXPECT_EQ(SinglePrecisionText(-value), LibraryText(-value)) << std::hexfloat << -value;
}

// Each value with its two neighbours on either side.
void ExpectAsTheLibraryAround(float value) {
  float below = value;
  float above = value;
  ExpectAsTheLibrary(value);
  for (int i = 0; i < 2; ++i) {
    below = std::nextafter(below, 0.0f);
    above = std::nextafter(above, std::numeric_limits<float>::max());
    if (below > 0) ExpectAsTheLibrary(below);
    ExpectAsTheLibrary(above);
  }
}

TEST(SinglePrecisionText, AsTheLibraryRoundsAtEveryExponentChange) {
  // Every power of two: the integer arithmetic changes at 2^23, ends below
  // 2^-43 and at 2^64, and subnormals start below 2^-126. Every power of
  // ten: the decimal exponent changes there, and the floats just below some
  // of them round up into it.
  for (int k = -149; k <= 127; ++k) ExpectAsTheLibraryAround(std::ldexp(1.0f, k));
  for (int k = -45; k <= 38; ++k) {
    const std::string power = "1e" + std::to_string(k);
    ExpectAsTheLibraryAround(static_cast<float>(std::strtod(power.c_str(), nullptr)));
  }
  ExpectAsTheLibraryAround(std::numeric_limits<float>::max());
  ExpectAsTheLibraryAround(std::numeric_limits<float>::denorm_min());
  // Ties whose exact value ends in a 5 after seven digits.
  for (float tie : {8388607.5f, 4194304.5f, 123456.25f, 123456.75f, 12345.125f, 12345.375f, 10000005.0f})
    ExpectAsTheLibrary(tie);
}

TEST(SinglePrecisionText, AsTheLibraryRoundsAcrossTheWholeRange) {
  // A prime stride through the bit patterns of the positive finite floats
  // meets every binade, on and off the integer arithmetic's range.
  constexpr std::uint32_t kLast = 0x7F7FFFFF;  // the largest float
  for (std::uint32_t bits = 1; bits <= kLast; bits += 7919) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    ExpectAsTheLibrary(value);
  }
}

// Below the smallest float nothing of the value is left: the text says so.
TEST(SinglePrecisionText, BelowTheFloatRangeUnderflows) {
  for (double value : {1e-46, -1e-46, 1e-300, 1.36701662292218e-311}) {
    EXPECT_EQ(SinglePrecisionText(value), "(underflow)  ") << value;
  }
}

TEST(SinglePrecisionText, BeyondTheFloatRangeIsAFault) {
  for (double value : {3.5e38, -1e39, 1e300}) {
    EXPECT_THROW(SinglePrecisionText(value), base::RuntimeFault) << value;
  }
}

}  // namespace
