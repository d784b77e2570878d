#include "dialogue/json_lines.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Every double comes back bit for bit through strtod, the C library's own
// reader, and no text is longer than the seventeen digits any double needs.
TEST(JsonLines, NumbersReadBackToTheSameDouble) {
  const double values[] = {0.1, 1.0 / 3, 3.0857e16, 30856775814913673.0, 99.779328,
                           std::nextafter(1.0, 2.0), DBL_MAX, DBL_MIN, DBL_TRUE_MIN,
                           -2.5e-300, 123456789012345678.0, 5e-324, 1e23, -0.0};
  for (double v : values) {
    std::string text;
    dialogue::AppendJsonNumber(text, v);
    double back = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    EXPECT_LE(text.size(), 24u) << text;
    EXPECT_EQ(text.find_first_of("DdInN"), std::string::npos) << text;
  }
  // Written as a reader expects a number: positional where that is short.
  for (auto [v, want] : {std::pair{36.0, "36"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e-7, "1e-7"},
                         {1.5e-7, "1.5e-7"}, {0.000123, "0.000123"}, {1e21, "1e+21"},
                         {123456789012345678.0, "123456789012345680"}, {-0.0, "-0"}}) {
    std::string text;
    dialogue::AppendJsonNumber(text, v);
    EXPECT_EQ(text, want);
  }
  // JSON has no infinities or NaNs.
  std::string text;
  dialogue::AppendJsonNumber(text, INFINITY);
  dialogue::AppendJsonNumber(text, NAN);
  EXPECT_EQ(text, "nullnull");
}

TEST(JsonLines, StringsEscapeQuotesAndControlsAndKeepGlyphs) {
  std::string text;
  dialogue::AppendJsonString(text, std::string("a\"b\\c\n\t\x01\x1f\x7f ±°", 15));
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\n\\t\\u0001\\u001f\\u007f ±°\"");
}

}  // namespace
