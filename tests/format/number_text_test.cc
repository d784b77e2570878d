/*
 * Runs the two routines that turn a double into text and compares their output character for
 * character with expected strings, so blanks and signs count as much as digits. NumberToText is
 * tried for a sign place, fifteen significant digits at most, and the change from fixed to D
 * notation. FormatWithMask is tried for filling a field laid out by a mask, with grouping,
 * rounding and overflow. A NaN must raise base::RuntimeFault in both, while the infinities are put
 * to NumberToText alone.
 */
#include "format/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/fault.h"

namespace {

using format::FormatWithMask;
using format::NumberToText;

struct TextCase {
  double value;
  const char* text;
};

TEST(NumberToText, StandardTexts) {
  const TextCase cases[] = {
      {0, " 0"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {0.001234, " .001234"},
      {99.779328, " 99.779328"},
      {5280, " 5280"},
      {1e14, " 100000000000000"},
      {999999999999999, " 999999999999999"},
      {1234567890123456, " 1.23456789012346D+15"},
      {1e15, " 1D+15"},
      {1.0 / 12, " 8.33333333333333D-02"},
      {1e-15, " .000000000000001"},
      {1.5e-15, " 1.5D-15"},
      {1e-100, " 1D-100"},
      {0.1 + 0.2, " .3"},
      // Rounding up from the sixteenth digit carries into a new leading 1.
      {9.999999999999996, " 10"},
      {-9.999999999999996, "-10"},
      {999999999999999.9, " 1D+15"},
      // Fifteen digits after the point, none before: still fixed.
      {0.123456789012345, " .123456789012345"},
      {-123456.25, "-123456.25"},
      {1e100, " 1D+100"},
      {-2.5e-7, "-.00000025"},
      {-2.5e-17, "-2.5D-17"},
      {6.02e23, " 6.02D+23"},
      {std::numeric_limits<double>::max(), " 1.79769313486232D+308"},
      // A subnormal shows the digits its bits hold, no more: the least one
      // holds one, and one a thousand times larger four.
      {std::numeric_limits<double>::denorm_min(), " 5D-324"},
      {1.23456789012345e-318, " 1.2346D-318"},
      {2.2e-308, " 2.2D-308"},
      {std::numeric_limits<double>::min(), " 2.2250738585072D-308"},
      {-0.0, " 0"},
  };
  for (const TextCase& c : cases) {
    // The left side is the text and the right a C string, so one blank too many or too few fails;
    // the streamed value only labels the failure.
    EXPECT_EQ(NumberToText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberToText, NotANumberOrInfinityIsAFault) {
  for (double value : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(NumberToText(value), base::RuntimeFault);
  }
}

struct MaskCase {
  double value;
  const char* mask;
  // Blanks are counted here rather than typed into the expected text. For 373.15 the 14 blanks and
  // the nine characters of "+373.1500" make 23, the length of the mask "+################,.####".
  int leading_blanks;
  const char* rest;
};

TEST(FormatWithMask, LaysOutTheValueByTheMask) {
  const MaskCase cases[] = {
      {1.344, "#.#####", 0, "1.34400"},
      {0.75, "#.#####", 0, "0.75000"},
      {2344, "#####,.", 1, "2,344."},
      {-2344, "#####,.", 0, "-2,344."},
      {12345.6, "#####,.", 0, "12,346."},
      {373.15, "+################,.####", 14, "+373.1500"},
      {0, "################,.####", 16, "0.0000"},
      // Exact halves of the sixteen-digit expansion go away from zero.
      {2.5, "####,.", 4, "3."},
      {-2.5, "####,.", 3, "-3."},
      {0.000005, "#.#####", 0, "0.00001"},
      {0.15, "#.#", 0, "0.2"},  // 0.1499999999999999944 expands to 0.1500000000000000
      {0.0000049, "#.#####", 0, "0.00000"},
      {-0.5, "+################,.####", 16, "-0.5000"},
      {0, "+################,.####", 16, "+0.0000"},
      {-273.15, "+################,.####", 14, "-273.1500"},
      {1234567.25, "#########,.", 1, "1,234,567."},
      {123, "####,.", 2, "123."},
      {999999999999999, "####################,.", 2, "999,999,999,999,999."},
      // Too wide for the field: widened, with a "%" in front. A carry into a
      // new digit can be what overflows it.
      {9.999995, "#.#####", 0, "%10.00000"},
      {9.999994, "#.#####", 0, "9.99999"},
      {12.5, "#.#####", 0, "%12.50000"},
      {-1.5, "#.#####", 0, "%-1.50000"},
      {1e15, "################,.####", 0, "%1,000,000,000,000,000.0000"},
      {999999999999999, "################,.####", 0, "%999,999,999,999,999.0000"},
      {98765432109876543210.0, "####################,.", 0, "%98,765,432,109,876,540,000."},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatWithMask(c.value, c.mask), std::string(c.leading_blanks, ' ') + c.rest)
        << c.value << " with " << c.mask;
  }
}

TEST(FormatWithMask, IntegerMasksOfEveryWidthRightAlign) {
  for (int L = 4; L <= 20; ++L) {
    const std::string mask = std::string(L, '#') + ",.";
    const std::string text = FormatWithMask(1234567, mask);
    const std::string digits = "1,234,567.";
    // The field is as wide as the mask, L + 2 characters, and the point takes one of them, leaving
    // L + 1 for digits and commas. "1,234,567" needs nine. At L = 8 it fits with no blank in
    // front, at L = 20 twelve blanks precede it, and at L = 7 only eight places remain, so the
    // text is widened behind a "%".
    if (L + 1 >= 9) {
      EXPECT_EQ(text, std::string(L + 1 - 9, ' ') + digits) << mask;
    } else {
      EXPECT_EQ(text, "%" + digits) << mask;
    }
  }
}

TEST(FormatWithMask, NotANumberIsAFault) {
  // The mask is one that formats ordinary values in the table above, so the fault can come only
  // from the value.
  EXPECT_THROW(FormatWithMask(std::nan(""), "#.#####"), base::RuntimeFault);
}

}  // namespace
