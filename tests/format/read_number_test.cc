#include "format/read_number.h"

#include <gtest/gtest.h>

#include <string>

#include "console/fault.h"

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

TEST(ReadLeadingNumber, BeyondTheDoubleRangeIsAFault) {
  for (std::string text : {std::string("1.8E308"), std::string("-1D309"),
                           "1" + std::string(309, '0'), std::string("1E99999999999999999999")}) {
    EXPECT_THROW(ReadLeadingNumber(text), console::RuntimeFault) << text;
  }
}

}  // namespace
