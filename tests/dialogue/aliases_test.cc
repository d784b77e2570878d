// Whole conversions through the dialogue with alternative spellings,
// currency signs and the questions for ambiguous names.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal.h"
#include "support/dialogue_texts.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

Harness Converted(const std::string& keys) {
  Harness h;
  h.Type("cls\r" + keys);
  return h;
}

TEST(Aliases, ShortSpellingsConvertWithTheirFixedPlurals) {
  struct Case {
    const char* keys;
    const char* rows;  // from the echo on row 3 to the raw line
  };
  const Case cases[] = {
      {"5 FT\rINCHES\r", R"(
        5 Feet
         CONVERT TO?
        Inches
         RESULT:  60. Inches, (±Absolutely or effectively so);
             or:  6.000 000 E+01  Inches,  (Single Precision);
              x:  60 Inches,  (RAW answer!).
      )"},
      // The FOOT target keeps its irregular plural: Feet, not Feets.
      {"3 FEET\rFOOT\r", R"(
        3 Feet
         CONVERT TO?
        Feet
         RESULT:  3. Feet, (±Absolutely or effectively so);
             or:  3.000 000 E+00  Feet,  (Single Precision);
              x:  3 Feet,  (RAW answer!).
      )"},
      // A GAUSS target below 1 keeps its name whole.
      {"1 GAMMA\rcGAUSS\r", R"(
        1 MagneticGamma
         CONVERT TO?
        Gauss
         RESULT:  0.000 01  Gauss, (±Absolutely or effectively so);
             or:  1.000 000 E-05  Gauss,  (Single Precision);
              x:  .00001 Gauss,  (RAW answer!).
      )"},
  };
  for (const Case& c : cases) {
    Harness h = Converted(c.keys);
    EXPECT_ROWS(h.screen(), 3, c.rows) << c.keys;
  }
}

TEST(Aliases, MoneyIsRoundedToFourPlacesAndMarkedExact) {
  struct Case {
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      // At the default rate 1.344; money never takes the grouped form.
      {"1344 US$\rCAN$\r", " RESULT:  1806.336  CanDollars, (±Absolutely or effectively so);"},
      {"100 |\rUS$\r", " RESULT:  1. UsDollar, (±Absolutely or effectively so);"},
      {"1 $\rCENTSCAN\r", " RESULT:  134.4  CanCents, (±Absolutely or effectively so);"},
      {"1 CAN$\rOC\r", " RESULT:  1. OtherCurrency, (±Absolutely or effectively so);"},
      {"1 US$\rOTHERCURRENCY\r", " RESULT:  1.344  OtherCurrency, (±Absolutely or effectively so);"},
      {"1.23456789 $\rUS$\r", " RESULT:  1.234 6  UsDollars, (±Absolutely or effectively so);"},
      // A charge is no money: its decimals are shown as they are.
      {"1.23456789 COUL\rCOULOMBS\r", " RESULT:  1.234 567 89   Coulombs;"},
      {"1 COUL\rCOULOMBS\r", " RESULT:  1. Coulomb, (±Absolutely or effectively so);"},
  };
  for (const Case& c : cases) {
    Harness h = Converted(c.keys);
    EXPECT_ROW(h.screen(), 6, c.result) << c.keys;
  }
}

TEST(Aliases, EveryAmbiguousNameIsAskedWhereItIsTyped) {
  Harness h = Converted("2 FARADAYS\r");
  // The question waits on the row below the input, its default letter under
  // the cursor, and nothing has moved on yet.
  EXPECT_ROWS(h.screen(), 3, R"(
    2 FARADAYS
    Based on `12carbon'│`Chemical'│`Physical' (1│C│P)? 1                            |
  )");
  EXPECT_EQ(h.screen().At(4, 1).foreground, console::kBrightWhite);
  EXPECT_EQ(h.screen().Row(), 4);
  EXPECT_EQ(h.screen().Column(), 52);
  h.Type("c");
  EXPECT_ROWS(h.screen(), 3, R"(
    2 ChemicalFaradays
     CONVERT TO?
  )");
  // The same name in the target is asked again, on its own row.
  h.Type("KILOFARADAY\r");
  EXPECT_ROW(h.screen(), 6, "Based on `12carbon'│`Chemical'│`Physical' (1│C│P)? 1");
  EXPECT_EQ(h.screen().Row(), 6);
  EXPECT_EQ(h.screen().Column(), 52);
  h.Type("p");
  // 2 x 96495.7 / 96521.9 / 1000
  EXPECT_ROWS(h.screen(), 5, R"(
    KiloPhysicalFaraday
     RESULT:  1.999 457 118 021 92 D-03  KiloPhysicalFaraday;
  )");
}

TEST(Aliases, AnUnlistedKeyAnswersWithTheDefaultAndIsNotEchoed) {
  for (std::string key : {"\r", "\x1B", "7", " "}) {
    Harness h = Converted("1 BUSHEL\r");
    h.Type(key);
    EXPECT_ROWS(h.screen(), 3, R"(
      1 UsBushel
       CONVERT TO?
    )") << testing::PrintToString(key);
    EXPECT_EQ(h.Row(), 5);
    EXPECT_EQ(h.screen().Column(), 1);
  }
  Harness h = Converted("1 ARPENT\r");
  h.Press(console::key::Extended(console::key::kDown));
  EXPECT_ROW(h.screen(), 3, "1 LinearArpent");
}

}  // namespace
