#include "format/read_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <system_error>

#include "base/fault.h"

namespace {

using format::ReadLeadingNumber;

TEST(ReadLeadingNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"62 MILES", 62},
      {"  -3.5*2", -3.5},
      {"+7", 7},
      {"1 2\t3\n4\r5", 12345},  // blanks are skipped anywhere
      {"- 1 . 5", -1.5},
      {".25", 0.25},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"6.02E23", 6.02e23},
      {"1.5d-3", 1.5e-3},
      {"2e + 3", 2000},
      {"1D", 1},
      {"1E+FEET", 1},
      {"3EX", 3},
      {"FEET", 0},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"1E-400", 0},  // underflow is zero
      {"1.7976931348623157E308", 1.7976931348623157e308},
      {"0.1E0000000000000000000001", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadLeadingNumber, LongTextsOfDigits) {
  EXPECT_EQ(ReadLeadingNumber("0." + std::string(300, '0') + "1"), 1e-301);
  EXPECT_EQ(ReadLeadingNumber(std::string(300, '1') + "E-300"), 0.11111111111111111);
  EXPECT_EQ(ReadLeadingNumber("1E-" + std::string(300, '9')), 0);
}

// Short numbers are read by one multiplication or division, longer ones by
// the library: on both sides of where one gives way to the other, the value
// is the library's correctly rounded reading of the same digits.
TEST(ReadLeadingNumber, AgreesWithTheLibraryAroundTheShortCut) {
  const char* texts[] = {
      // Nineteen and twenty significant digits; leading zeros do not count.
      "1234567890123456789", "12345678901234567891", "0.0001234567890123456789",
      // Digits up to 2^53 and just beyond it.
      "9007199254740992", "9007199254740993", "9007199254740993E-3",
      // Powers of ten up to 22 either way and just beyond.
      "123E20", "123E19", "4.5E-21", "45E-23", "1E22", "1E23", "1E-22", "1E-23",
      "17976931348623157E292", "2.2250738585072014E-308", "4.9E-324",
      // Exponents of three digits and more.
      "1.5E0100", "25E-300", "0E1000"};
  for (const char* text : texts) {
    double expected = 0;
    std::string library(text);
    for (char& c : library) {
      if (c == 'E') c = 'e';
    }
    ASSERT_EQ(std::from_chars(library.data(), library.data() + library.size(), expected).ec,
              std::errc())
        << text;
    EXPECT_EQ(ReadLeadingNumber(text), expected) << text;
    EXPECT_EQ(ReadLeadingNumber("-" + library), -expected) << text;
  }
}

TEST(ReadLeadingNumber, BeyondTheDoubleRangeIsAFault) {
  for (std::string text : {std::string("1.8E308"), std::string("-1D309"),
                           "1" + std::string(309, '0'), std::string("1E99999999999999999999")}) {
    EXPECT_THROW(ReadLeadingNumber(text), base::RuntimeFault) << text;
  }
}

}  // namespace
