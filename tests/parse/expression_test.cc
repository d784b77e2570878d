#include "parse/expression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/fault.h"
#include "support/screen_rows.h"

namespace {

double Evaluate(std::string line) {
  console::Screen screen;
  double amount = -1;
  parse::EvaluateExpression(line, amount, screen);
  return amount;
}

TEST(EvaluateExpression, StrictlyLeftToRight) {
  struct Case {
    const char* line;
    double value;
  };
  for (Case c : {
           Case{"2+3*4", 20}, {"2^3^2", 64}, {"10-2-3", 5},
           {"2*[3+4]", 14}, {"{[2+3]*2}", 10}, {"((2+3)*2)", 10}, {"( 2 + 3 )", 5},
           {"3/4", 0.75}, {"6/-2", -3}, {"2--3", 5}, {"2^-1", 0.5}, {"2*-3", -6},
           {"3*.5", 1.5},
           {"7\\2", 3}, {"7.5\\2", 4}, {"6.5\\1", 6}, {"(0-7)\\2", -3},
           {"1.5E3*2", 3000}, {"1E-3*2", 0.002},
           // A group's value text runs into the digit before it.
           {"2(3)", 23},
           // Group values are carried as 15 significant digits.
           {"(1/3)*3", 0.999999999999999},
           {"+3", 3}, {"(2-5)*2", -6},
           // A zero result falls back to the first number.
           {"2-2", 2}, {"5*0", 5}, {"0*5", 0},
           {"2*3 FEET", 6}, {"(2 + 3) FEET", 5},
       }) {
    EXPECT_DOUBLE_EQ(Evaluate(c.line), c.value) << c.line;
  }
}

TEST(EvaluateExpression, BracketGroupsAreReplacedInTheLine) {
  console::Screen screen;
  double amount = 0;
  std::string line = "(2 + 3) FEET";
  parse::EvaluateExpression(line, amount, screen);
  EXPECT_EQ(line, "5 FEET");
}

TEST(EvaluateExpression, PairingErrorsPrintTheirMessageAndGiveZero) {
  for (std::string line : {"(2+3", "2+3)", "()", "(2+3]", "2 FEET)", "}"}) {
    console::Screen screen;
    double amount = 7;
    parse::EvaluateExpression(line, amount, screen);
    EXPECT_EQ(amount, 0) << line;
    EXPECT_ROW(screen, 1,
               "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.");
    EXPECT_EQ(screen.Row(), 2);
  }
}

TEST(EvaluateExpression, ArithmeticFaultsAreRuntimeFaults) {
  for (const char* line : {"1/0", "7\\0", "1E300*1E300", "(0-8)^.5", "0^-1", "3000000000\\2",
                           "2\\3000000000", "1E308+1E308", "9^999"}) {
    EXPECT_THROW(Evaluate(line), console::RuntimeFault) << line;
  }
}

TEST(EvaluateExpression, LongLinesOfBracketsOrOperators) {
  EXPECT_EQ(Evaluate(std::string(255, '(')), 0);
  EXPECT_EQ(Evaluate(std::string(127, '(') + "1" + std::string(127, ')')), 1);
  std::string sums = "1";
  while (sums.size() < 253) sums += "+1";
  EXPECT_EQ(Evaluate(sums), 127);
}

}  // namespace
