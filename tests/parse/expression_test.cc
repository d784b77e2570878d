#include "parse/expression.h"

#include <gtest/gtest.h>

#include <string>

#include "base/fault.h"
#include "format/number_text.h"
#include "support/screen_rows.h"

namespace {

enum class Outcome { Value, Fault, PairingError };

struct Case {
  const char* line;
  Outcome outcome;
  double amount = 0;
  const char* line_after = nullptr;  // the rewritten line, when it matters
};

constexpr Outcome kValue = Outcome::Value;
constexpr Outcome kFault = Outcome::Fault;
constexpr Outcome kPairing = Outcome::PairingError;

const Case kCases[] = {
    // Strictly left to right, no precedence.
    {"2+3*4", kValue, 20},
    {"2^3^2", kValue, 64},
    {"10-2-3", kValue, 5},
    // Bracket groups, innermost and leftmost first, reduced in the line.
    {"2*[3+4] FEET", kValue, 14, "2*7 FEET"},
    {"{[2+3]*2}", kValue, 10, "10"},
    {"((2+3)*2)", kValue, 10},
    {"( 2 + 3 ) METRES", kValue, 5, "5 METRES"},
    {"(1+1)*(2+2)", kValue, 8, "2*4"},
    {"2(3)", kValue, 23, "23"},
    {"(1/3)*3", kValue, 0.999999999999999, ".333333333333333*3"},
    {"(2-5)*2", kValue, -6, "-3*2"},
    {"(1D20)*2", kValue, 2e20, "1D+20*2"},
    {"[(2+3]", kValue, 3},  // another kind of opener inside reads as no number
    // The opener is searched for from the second character before the
    // closer: a blank there before an opener next to the closer makes an
    // empty group of the three, and a closer among the first two
    // characters of the line stays (or goes with a group around it).
    {"5 () M", kValue, 50, "50 M"},
    {"2*( ()) M", kValue, 2, "2*0 M"},
    {"(()", kValue, 0, "0"},
    {"[)]", kValue, 0, "0"},
    {"(5))", kPairing},
    // Signs after operators.
    {"3/4", kValue, 0.75},
    {"6/-2", kValue, -3},
    {"2--3", kValue, 5},
    {"2^-1", kValue, 0.5},
    {"2*-3", kValue, -6},
    {"2*+3", kValue, 6},
    {"3*.5", kValue, 1.5},
    {"+3", kValue, 3},
    // Integer division: operands rounded half to even, quotient truncated.
    {"7\\2", kValue, 3},
    {"7.5\\2", kValue, 4},
    {"6.5\\1", kValue, 6},
    {"(0-7)\\2", kValue, -3},
    {"-2147483648\\-1", kValue, 2147483648.0},
    {"2147483646.5\\1", kValue, 2147483646},
    // Exponent letters are passed over with their signs.
    {"1.5E3*2", kValue, 3000},
    {"1E-3*2", kValue, 0.002},
    {"1d-3+1", kValue, 1.001},
    // A zero result falls back to the first number.
    {"2-2", kValue, 2},
    {"5*0", kValue, 5},
    {"0*5", kValue, 0},
    {"-0", kValue, 0},
    // The expression ends at the first blank.
    {"2*3 FEET", kValue, 6, "2*3 FEET"},
    {"5+", kValue, 5},
    {"", kValue, 0},
    // Arithmetic faults.
    {"1/0", kFault},
    {"0/0", kFault},
    {"5/", kFault},
    {"7\\0", kFault},
    {"7\\0.4", kFault},
    {"3000000000\\2", kFault},
    {"2\\-2147483649", kFault},
    {"2147483647.5\\1", kFault},  // rounds to the even 2147483648
    {"(0-8)^.5", kFault},
    {"0^-1", kFault},
    {"1E300*1E300", kFault},
    {"1D308+1D308", kFault},
    {"(0-1D308)-1D308", kFault},
    {"10^400", kFault},
    {"2*1E999", kFault},
    {"(1E200)^2", kFault},
    // Pairing errors.
    {"(2+3", kPairing},
    {"2+3)", kPairing},
    {"()", kPairing},
    {"(2+3]", kPairing},
    {"2*3 FEET)", kPairing},
    {"2*3 (FEET", kPairing},
};

TEST(EvaluateExpression, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    double amount = 42;
    bool unpaired = false;
    if (c.outcome == kFault) {
      EXPECT_THROW(parse::EvaluateExpression(line, amount, unpaired), base::RuntimeFault);
      continue;
    }
    const double result = parse::EvaluateExpression(line, amount, unpaired);
    EXPECT_EQ(result, amount);
    EXPECT_EQ(unpaired, c.outcome == kPairing);
    if (c.outcome == kPairing) {
      EXPECT_EQ(amount, 0);
      continue;
    }
    // Fifteen significant digits: the precision group values are carried in.
    EXPECT_EQ(format::NumberToText(amount), format::NumberToText(c.amount));
    if (c.line_after) {
      EXPECT_EQ(line, c.line_after);
    }
  }
}

TEST(EvaluateExpression, LongLinesOfBrackets) {
  double amount = 0;
  bool unpaired = false;
  std::string nested = std::string(127, '(') + "2" + std::string(127, ')');
  EXPECT_EQ(parse::EvaluateExpression(nested, amount, unpaired), 2);

  std::string groups;
  for (int i = 0; i < 51; ++i) groups += "(1/3)";  // each value longer than its group
  EXPECT_EQ(format::NumberToText(parse::EvaluateExpression(groups, amount, unpaired)),
            " .333333333333333");

  std::string openers(255, '[');
  EXPECT_EQ(parse::EvaluateExpression(openers, amount, unpaired), 0);
  std::string closers(255, '}');
  EXPECT_EQ(parse::EvaluateExpression(closers, amount, unpaired), 0);
  EXPECT_TRUE(unpaired);
}

}  // namespace
