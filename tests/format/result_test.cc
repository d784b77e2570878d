#include "format/result.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "console/block_rows.h"
#include "console/screen.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

// The block drawn as the dialogue draws it: the restated target on row 4,
// over the typed one, and the rows below it.
struct ResultScreen {
  Screen screen;
  std::string RawAnswer;
  std::string AbsAnswer;
  format::ConversionResult result;

  explicit ResultScreen(const std::string& typed = "metres") {
    screen.Locate(4, 1);
    screen.WriteLine(typed);
  }
  void Show(double amount, int money, std::string& units) {
    result = format::FormatResult(amount, money == 1, units);
    units = result.target;
    RawAnswer = result.raw_answer;
    AbsAnswer = result.abs_answer;
    screen.Locate(4, 1);
    screen.WriteLine(std::string(80, ' '));
    screen.Locate(4, 1);
    screen.WriteLine(result.target);
    console::Draw(screen, result.rows);
  }
};

enum Mark { kExact, kNotExact };

struct Case {
  double value;
  int money;
  const char* number_part;  // " RESULT: " and the number, blanks included
  Mark mark;
  const char* abs_answer;
};

// The line goes on after the number with the units and either the exact
// mark or a semicolon and 14 blanks.
std::string ResultLine(const Case& c) {
  return std::string(c.number_part) + (c.mark == kExact
                                           ? " Metres, (±Absolutely or effectively so);"
                                           : "  Metres;              ");
}

TEST(FormatResult, ResultLineAndAbsAnswerForEachValueShape) {
  const Case cases[] = {
      // No pattern, the last decimal stops the scan: plain, not exact.
      {99.779328, 0, " RESULT:  99.779 328 ", kNotExact, "99.779328 Metres"},
      // Grouped integer part, decimals in threes.
      {2344.57777777778, 0, " RESULT:  2,344.577 777 777 78 ", kNotExact,
       "2344.57777777778 Metres"},
      // A whole number: grouped, exact.
      {5280, 0, " RESULT:  5,280.", kExact, "5280. Metres"},
      // Short value texts are exact.
      {0.5, 0, " RESULT:  0.5 ", kExact, "0.5 Metres"},
      {0.128, 0, " RESULT:  0.128 ", kExact, "0.128 Metres"},
      {12.5, 0, " RESULT:  12.5 ", kExact, "12.5 Metres"},
      // Four characters of integer text already take the grouped form.
      {123.456, 0, " RESULT:   123.456 ", kExact, "123.456 Metres"},
      {1234567.25, 0, " RESULT:  1,234,567.25 ", kExact, "1234567.25 Metres"},
      // ".00000" and ".999" give whole numbers.
      {1000.000001, 0, " RESULT:  1,000.", kExact, "1000. Metres"},
      {2.9999999, 0, " RESULT:  3.", kExact, "3. Metres"},
      {999.9999999, 0, " RESULT:  1,000.", kExact, "1000. Metres"},
      {0.9999999, 0, " RESULT:  1.", kExact, "1. Metres"},
      // ".5000" and ".4999": a half with no trailing blank.
      {2.50001, 0, " RESULT:  2.5", kExact, "2.5 Metres"},
      {2.49999, 0, " RESULT:  2.5", kExact, "2.5 Metres"},
      // Trailing 99 or 00 pairs are cut; 89 is not a pair.
      {12.3456199, 0, " RESULT:  12.345 619 ", kExact, "12.345619 Metres"},
      {0.1999, 0, " RESULT:  0.19 ", kExact, "0.19 Metres"},
      {12.3456789, 0, " RESULT:  12.345 678 9 ", kNotExact, "12.3456789 Metres"},
      // A 0 or 9 that the scan kept is significant: a pair before it stops
      // the scan rather than cutting it off.
      {0.000009, 0, " RESULT:  0.000 009 ", kExact, "0.000009 Metres"},
      {1.0009, 0, " RESULT:  1.000 9 ", kExact, "1.0009 Metres"},
      {2.0090099, 0, " RESULT:  2.009 009 ", kExact, "2.009009 Metres"},
      // Exponent notation.
      {1e20, 0, " RESULT:  1.D+20", kNotExact, "1.D+20 Metres"},
      {1.5e-15, 0, " RESULT:  1.5 D-15", kExact, "1.5D-15 Metres"},
      {1.0 / 12.0, 0, " RESULT:  8.333 333 333 333 33 D-02", kNotExact,
       "8.33333333333333D-02 Metres"},
      // The bounds of the short-text mark: nine characters, and above 1D-16.
      {1.234567, 0, " RESULT:  1.234 567 ", kExact, "1.234567 Metres"},
      {1e-16, 0, " RESULT:  1.D-16", kNotExact, "1.D-16 Metres"},
      // Money: never grouped, four decimals at most, always exact.
      {1344, 1, " RESULT:  1344.", kExact, "1344. Metres"},
      {1.2345678, 1, " RESULT:  1.234 6 ", kExact, "1.2346 Metres"},
      {5.00004, 1, " RESULT:  5.0 ", kExact, "5.0 Metres"},
      // Exact halves of the fourth place go to the even neighbour.
      {2.03125, 1, " RESULT:  2.031 2 ", kExact, "2.0312 Metres"},
      {2.09375, 1, " RESULT:  2.093 8 ", kExact, "2.0938 Metres"},
      {1e20, 1, " RESULT:  1.D+20", kNotExact, "1.D+20 Metres"},
      // An exponent text takes the mark away even from a short value text,
      // and its decimals are not rounded to four places.
      {1.5e-15, 1, " RESULT:  1.5 D-15", kNotExact, "1.5D-15 Metres"},
      {1.23456789012346e15, 1, " RESULT:  1.234 567 890 123 46 D+15", kNotExact,
       "1.23456789012346D+15 Metres"},
      // Small values keep their digits rather than reading as an exact 0.
      {0.000001, 0, " RESULT:  0.000 001 ", kExact, "0.000001 Metres"},
      {1e-13, 0, " RESULT:  0.000 000 000 000 1 ", kNotExact, "0.0000000000001 Metres"},
      {1.5e-14, 0, " RESULT:  0.000 000 000 000 015 ", kNotExact, "0.000000000000015 Metres"},
      // Negative values read as their magnitude with a minus in front.
      {-5, 0, " RESULT:  -5.", kExact, "-5. Metres"},
      {-2344.5, 0, " RESULT:  -2,344.5 ", kExact, "-2344.5 Metres"},
      {-0.5, 0, " RESULT:  -0.5 ", kExact, "-0.5 Metres"},
      {-5.000001, 0, " RESULT:  -5.", kExact, "-5. Metres"},
      {-99.779328, 0, " RESULT:  -99.779 328 ", kNotExact, "-99.779328 Metres"},
      {0, 0, " RESULT:  0.", kExact, "0. Metres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " money " << c.money);
    ResultScreen s;
    std::string units = "Metres";
    s.Show(c.value, c.money, units);
    EXPECT_ROW(s.screen, 5, ResultLine(c));
    EXPECT_EQ(s.AbsAnswer, c.abs_answer);
  }
}

TEST(FormatResult, WritesTheWholeBlockOverTheTypedTarget) {
  ResultScreen s("kilo_metres per hour, typed long");
  std::string units = "KiloMetres PER Hour";
  s.Show(99.779328, 0, units);
  EXPECT_ROWS(s.screen, 4, R"(
    |KiloMetres PER Hour|
    | RESULT:  99.779 328   KiloMetres PER Hour;              |
    |     or:  9.977 933 E+01  KiloMetres PER Hour,  (Single Precision);|
    |      x:  99.779328 KiloMetres PER Hour,  (RAW answer!).|
    ||
  )");
  EXPECT_EQ(s.screen.Row(), 8);
  EXPECT_EQ(s.screen.Column(), 1);
  EXPECT_EQ(s.RawAnswer, "99.779328 KiloMetres PER Hour");
  EXPECT_EQ(s.AbsAnswer, "99.779328 KiloMetres PER Hour");
  EXPECT_EQ(s.result.single, "9.977 933 E+01  ");
  EXPECT_FALSE(s.result.exact);
}

TEST(FormatResult, RawAndSinglePrecisionLinesKeepTheValueBeforeCleanUp) {
  ResultScreen s;
  std::string units = "Metres";
  s.Show(-2.9999999, 0, units);
  EXPECT_ROWS(s.screen, 5, R"(
    | RESULT:  -3. Metres, (±Absolutely or effectively so);|
    |     or:  -3.000 000 E+00  Metres,  (Single Precision);|
    |      x:  -2.9999999 Metres,  (RAW answer!).|
  )");
  EXPECT_EQ(s.RawAnswer, "-2.9999999 Metres");
}

TEST(FormatResult, RestoresFixedNameFormsAheadOfPer) {
  struct NameCase {
    const char* agreed;
    const char* restored;
  };
  for (NameCase c : {NameCase{"Hertzs", "Hertz"},
                     NameCase{"Siemen PER Metre", "Siemens PER Metre"},
                     NameCase{"Luxs^2", "Lux^2"},
                     NameCase{"OtherCurrencys PER Hour", "OtherCurrency PER Hour"},
                     NameCase{"hertz^2 PER Second", "Hertz^2 PER Second"},
                     NameCase{"Metres PER Hertzs", "Metres PER Hertzs"},
                     // Behind a prefix, and on the last term ahead of PER.
                     NameCase{"GigaHertzs", "GigaHertz"},
                     NameCase{"Watt KiloLuxs^2 PER Second", "Watt KiloLux^2 PER Second"}}) {
    SCOPED_TRACE(c.agreed);
    ResultScreen s;
    std::string units = c.agreed;
    s.Show(5280, 0, units);
    EXPECT_EQ(units, c.restored);
    EXPECT_ROW(s.screen, 4, c.restored);
    EXPECT_EQ(s.RawAnswer, std::string("5280 ") + c.restored);
  }
}

// The block stops at the RESULT row: the single-precision row is where the
// fault comes, and the raw answer is not reached.
TEST(FormatResult, ValueBeyondFloatRangeStopsAfterTheResultRow) {
  ResultScreen s;
  std::string units = "Metres";
  s.Show(1e300, 0, units);
  EXPECT_FALSE(s.result.single);
  EXPECT_ROW(s.screen, 5, " RESULT:  1.D+300  Metres;              ");
  EXPECT_ROW(s.screen, 6, "");
  EXPECT_EQ(s.screen.Row(), 6);
  EXPECT_EQ(s.screen.Column(), 1);
  EXPECT_EQ(s.RawAnswer, "1D+300 Metres");
  EXPECT_EQ(s.AbsAnswer, "1.D+300 Metres");
}

}  // namespace

namespace {

struct MixedCase {
  const char* name;
  format::MixedShown shown;
  const char* result_row;  // up to its end, trailing blanks dropped
  const char* abs_answer;
  bool exact;
};

// clang-format off
const MixedCase kMixedRows[] = {
  {"a rest not exact",
   {false, {{5, "Feet"}}, 10.8661417322835, "Inches", 70.8661417322835, "Inches"},
   " RESULT:  5 Feet 10.866 141 732 283 5   Inches;", "70.8661417322835 Inches", false},
  {"a whole rest, marked exact",
   {false, {{1, "Hour"}, {2, "Minutes"}}, 5, "Seconds", 3725, "Seconds"},
   " RESULT:  1 Hour 2 Minutes 5. Seconds, (±Absolutely or effectively so);", "3725. Seconds", true},
  {"nothing left",
   {false, {{6, "Feet"}}, 0, "Inch", 72, "Inches"},
   " RESULT:  6 Feet 0. Inch, (±Absolutely or effectively so);", "72. Inches", true},
  {"below zero: one sign, in front",
   {true, {{1, "Foot"}}, 6, "Inches", -18, "Inches"},
   " RESULT:  -1 Foot 6. Inches, (±Absolutely or effectively so);", "-18. Inches", true},
  // 0.5 keeps the blank the RESULT row gives it after its number.
  {"a fixed name keeps its form",
   {false, {{2, "Hertzs"}}, 0.5, "MilliHertz", 2000.5, "MilliHertz"},
   " RESULT:  2 Hertz 0.5  MilliHertz, (±Absolutely or effectively so);", "2000.5 MilliHertz", true},
};
// clang-format on

TEST(FormatMixedResult, WholeUnitsThenTheLastThenTheValueInTheLastUnit) {
  for (const MixedCase& c : kMixedRows) {
    SCOPED_TRACE(c.name);
    format::ConversionResult result;
    format::FormatMixedResult(c.shown, result);
    std::vector<std::string> rows = console::LayOut(result.rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, rows[0].find_last_not_of(' ') + 1), base::FromUtf8(c.result_row));
    EXPECT_EQ(result.abs_answer, c.abs_answer);
    EXPECT_EQ(result.exact, c.exact);
    // The rows below RESULT, and the raw answer, are the whole value.
    EXPECT_EQ(result.raw_answer.substr(result.raw_answer.find(' ') + 1), c.shown.value_units);
    EXPECT_NE(rows[2].find(result.raw_answer), std::string::npos) << rows[2];
  }
}

}  // namespace
