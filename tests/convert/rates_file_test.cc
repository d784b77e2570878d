/*
 * Feeds small rate files, held as strings, to ReadRatesText and checks the table that comes back:
 * base, date, rates in file order, and problems with their line numbers. The same call takes both
 * the XML and the plain form. Two tests pass the table on to FactorsPerDollar, which turns rates
 * against the file's base into amounts per US dollar. The last tests cover the day numbers and the
 * note that tells how old the rates are.
 */
#include "convert/rates_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using convert::DayNumber;
using convert::ReadRatesText;

// Attributes come in single and double quotes, and both must be read. The older day repeats USD at
// another rate, so a reader that took both days would show a fourth rate or a duplicate.
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\">\n"
    "\t<Cube>\n"
    "\t\t<Cube time='2027-01-02'>\n"
    "\t\t\t<Cube currency='USD' rate='1.0825'/>\n"
    "\t\t\t<Cube currency=\"JPY\" rate=\"162.50\"/>\n"
    "\t\t\t<Cube currency='CAD' rate='1.4700'/>\n"
    "\t\t</Cube>\n"
    "\t\t<Cube time='2026-12-31'>\n"
    "\t\t\t<Cube currency='USD' rate='1.0700'/>\n"
    "\t\t</Cube>\n"
    "\t</Cube>\n"
    "</gesmes:Envelope>\n";

TEST(RatesXml, TakesTheNewestDayAgainstTheEuro) {
  convert::RatesTable table = ReadRatesText(kXml);
  EXPECT_TRUE(table.problems.empty());
  // No element names the euro: the base follows from the XML form itself.
  EXPECT_EQ(table.base, "EUR");
  EXPECT_EQ(table.date, "2027-01-02");
  ASSERT_EQ(table.rates.size(), 3u);
  EXPECT_EQ(table.rates[1].code, "JPY");
  EXPECT_EQ(table.rates[1].per_base, 162.5);
  EXPECT_EQ(table.rates[1].line, 6);
}

TEST(RatesFactors, EuroBaseIsTiedToTheDollarThroughItsUsdRate) {
  convert::DollarFactors f = convert::FactorsPerDollar(ReadRatesText(kXml));
  ASSERT_FALSE(f.problem);
  ASSERT_TRUE(f.canadian);
  // 1.47 CAD and 1.0825 USD both buy one euro, so a dollar is 1.47 / 1.0825, about 1.358 CAD.
  EXPECT_DOUBLE_EQ(*f.canadian, 1.47 / 1.0825);
  ASSERT_EQ(f.currencies.size(), 2u);  // EUR and JPY; USD and CAD are catalogue rows
  EXPECT_EQ(f.currencies[0].code, "EUR");
  EXPECT_DOUBLE_EQ(f.currencies[0].factor, 1 / 1.0825);
  EXPECT_DOUBLE_EQ(f.currencies[1].factor, 162.5 / 1.0825);
}

TEST(RatesFactors, WithoutTheDollarNothingCanBeTied) {
  // A base may stand without a date. The GBP rate is sound, yet it gives no factor, since only a
  // USD rate links the euro to the dollar.
  convert::DollarFactors f = convert::FactorsPerDollar(ReadRatesText("EUR\nGBP 0.85\n"));
  ASSERT_TRUE(f.problem);
  EXPECT_NE(f.problem->what.find("no USD rate"), std::string::npos);
  EXPECT_TRUE(f.currencies.empty());
}

TEST(RatesPlain, BaseAndDateOnTheFirstLineCommentsAnywhere) {
  convert::RatesTable table =
      ReadRatesText("# mine\n\nusd 2027-01-02  # the base\neur 0.92\nGBP 0.79 # pounds\n");
  EXPECT_TRUE(table.problems.empty());
  EXPECT_EQ(table.base, "USD");
  EXPECT_EQ(table.date, "2027-01-02");
  ASSERT_EQ(table.rates.size(), 2u);
  EXPECT_EQ(table.rates[0].code, "EUR");
  EXPECT_EQ(table.rates[1].line, 5);
}

// Each bad line is line 3 of a plain file whose lines 2 and 4 are good: it
// alone is refused, with what is wrong, and the others count.
struct BadLine {
  const char* name;
  const char* line;
  // A part of the message, looked for with find, so the words around it are free to change.
  const char* said;
};
const BadLine kBadLines[] = {
    {"Malformed", "NOK", "is not CODE RATE"},
    {"ThreeFields", "NOK 1 2", "is not CODE RATE"},
    {"NoCode", "NORWAY 10.5", "is no currency code"},
    {"ZeroRate", "NOK 0", "must be above 0"},
    {"NegativeRate", "NOK -10.5", "must be above 0"},
    {"RateNotANumber", "NOK ten", "is not a number"},
    {"RateWithComma", "NOK 10,5", "is not a number"},
    {"RateOutOfRange", "NOK 1e999", "is not a number"},
    {"Duplicate", "EUR 0.93", "EUR is given twice (first on line 2)"},
    {"TheBase", "USD 1", "USD is the base"},
};

TEST(RatesPlain, EachBadLineIsRefusedAloneAndTheRestCounts) {
  for (const BadLine& bad : kBadLines) {
    SCOPED_TRACE(bad.name);
    convert::RatesTable table =
        ReadRatesText(std::string("USD 2027-01-02\nEUR 0.92\n") + bad.line + "\nGBP 0.79\n");
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(table.problems.size(), 1u);
    EXPECT_EQ(table.problems[0].line, 3);
    EXPECT_NE(table.problems[0].what.find(bad.said), std::string::npos) << table.problems[0].what;
    ASSERT_EQ(table.rates.size(), 2u);
    EXPECT_EQ(table.rates[1].code, "GBP");
  }
}

TEST(RatesXml, EachBadElementIsRefusedAloneAndTheRestCounts) {
  const BadLine cases[] = {
      {"NoRate", "<Cube currency='NOK'/>", "has no rate"},
      {"ZeroRate", "<Cube currency='NOK' rate='0'/>", "must be above 0"},
      {"NegativeRate", "<Cube currency='NOK' rate='-1'/>", "must be above 0"},
      {"NotANumber", "<Cube currency='NOK' rate='x'/>", "is not a number"},
      {"Duplicate", "<Cube currency='USD' rate='1.1'/>", "given twice"},
      {"Unended", "<Cube currency='NOK' rate='10'", "does not end"},
  };
  for (const BadLine& bad : cases) {
    SCOPED_TRACE(bad.name);
    convert::RatesTable table = ReadRatesText(std::string("<Cube time='2027-01-02'>\n") +
                                              "<Cube currency='USD' rate='1.08'/>\n" + bad.line +
                                              "\n<Cube currency='GBP' rate='0.85'/>\n");
    ASSERT_EQ(table.problems.size(), 1u);
    EXPECT_EQ(table.problems[0].line, 3);
    EXPECT_NE(table.problems[0].what.find(bad.said), std::string::npos) << table.problems[0].what;
    EXPECT_EQ(table.rates.size(), 2u);
  }
}

TEST(RatesFiles, WithoutAnythingToReadTheFileIsRefused) {
  EXPECT_EQ(ReadRatesText("").problems.at(0).line, 0);
  EXPECT_EQ(ReadRatesText("<html></html>").problems.at(0).line, 0);
  EXPECT_NE(ReadRatesText("2027-01-02\nEUR 1\n").problems.at(0).what.find("names the base"),
            std::string::npos);
}

// Day numbers as Python's datetime.date gives them, counted from 1970-01-01.
TEST(RatesDates, DayNumbersOfTheCivilCalendar) {
  struct Day {
    const char* date;
    long long day;
  };
  // 2000 is a leap year, being divisible by 400, while 2100 below is not. The day before the epoch
  // is -1.
  for (const Day& d : {Day{"1970-01-01", 0}, Day{"1969-12-31", -1}, Day{"2000-02-29", 11016},
                       Day{"2024-12-31", 20088}, Day{"2027-01-02", 20820}}) {
    EXPECT_EQ(DayNumber(d.date), d.day) << d.date;
    EXPECT_EQ(convert::DateText(d.day), d.date);
  }
  for (const char* wrong : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                            "27-01-02", "2027/01/02", "2027-1-2x"})
    EXPECT_FALSE(DayNumber(wrong)) << wrong;
}

TEST(RatesNote, OldOnlyPastSevenDays) {
  // Today is passed in as a day number, so the result does not hang on the clock.
  const long long day = *DayNumber("2027-01-02");
  EXPECT_EQ(convert::RatesNoteText("2027-01-02", day), "rates of 2027-01-02");
  EXPECT_EQ(convert::RatesNoteText("2027-01-02", day + 7), "rates of 2027-01-02");
  EXPECT_EQ(convert::RatesNoteText("2027-01-02", day + 8), "rates of 2027-01-02, OLD: 8 days");
}

}  // namespace
