/*
 * Drives the dialogue as a user would: typed lines go into a Harness, and the tests then compare
 * screen rows, counted from 1, and the memory fields that later commands reuse. Most start from
 * AtConvertTo, which clears the screen and enters a quantity, so the target's reply begins at row
 * 5 or 6. State carries over between lines typed into one Harness, so a test about reuse or faults
 * depends on the exact order of its input. Row numbers are part of what is tested: one more or one
 * fewer printed line shifts every later expectation.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_texts.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

// After "cls" and the quantity line: echo on row 3, CONVERT TO? on row 4,
// the target typed on row 5.
Harness AtConvertTo(const std::string& quantity) {
  Harness h;
  // The cls comes first so that the rule lands on row 1; without it the fixed row numbers in the
  // tests would not hold.
  h.Type("cls\r" + quantity + "\r");
  return h;
}

// One value in its three printed forms: 62 x 1.609344 = 99.779328, grouped in threes, rounded to
// seven digits for single precision, and raw. The underscore typed in KILO_METRES is gone from the
// restated target.
TEST(ConvertTo, MilesPerHourToKilometresPerHour) {
  Harness h = AtConvertTo("62 MILES PER HOUR");
  h.Type("KILO_METRES PER HOUR\r");
  EXPECT_ROWS(h.screen(), 1, R"(
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐                                                                |
    62 Miles PER Hour                                                               |
     CONVERT TO?                                                                    |
    KiloMetres PER Hour                                                             |
     RESULT:  99.779 328   KiloMetres PER Hour;                                     |
         or:  9.977 933 E+01  KiloMetres PER Hour,  (Single Precision);             |
          x:  99.779328 KiloMetres PER Hour,  (RAW answer!).                        |
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐                                                                |
  )");
  EXPECT_ROW(h.screen(), 25, kLaterWhatReminder);
  EXPECT_EQ(h.memory().RawAnswer, "99.779328 KiloMetres PER Hour");
  EXPECT_EQ(h.memory().AbsAnswer, "99.779328 KiloMetres PER Hour");
  EXPECT_EQ(h.memory().LastConvertedEcho, "62 Miles PER Hour");
}

TEST(ConvertTo, WholeConversionsGiveTheirResultLines) {
  struct Case {
    const char* quantity;
    const char* target;
    // The restated target takes its number from the result, not from the typing: COULOMBS comes
    // back as Coulomb because the result is 1.
    const char* target_row;
    const char* result_row;
  };
  for (Case c : {
           Case{"1 FOOT", "INCHES", "Inches",
                " RESULT:  12. Inches, (±Absolutely or effectively so);"},
           // A hertz is 2 pi radians per second: no short decimal, no mark.
           Case{"1 HERTZ", "BECQUERELS", "Becquerels",
                " RESULT:  6.283 185 307 179 59   Becquerels;"},
           Case{"1 CANDELA", "COULOMBS", "Coulomb",
                " RESULT:  1. Coulomb, (±Absolutely or effectively so);"},
           Case{"5280 FOOT", "MILE", "Mile",
                " RESULT:  1. Mile, (±Absolutely or effectively so);"},
       }) {
    Harness h = AtConvertTo(c.quantity);
    h.Type(std::string(c.target) + "\r");
    EXPECT_ROW(h.screen(), 5, c.target_row) << c.quantity;
    EXPECT_ROW(h.screen(), 6, c.result_row) << c.quantity;
  }
}

// With no unit before PER, the restated target keeps its leading blank, on the screen and in
// memory. The value is 5 x 3600 = 18,000.
TEST(ConvertTo, TargetWithNothingBeforePerKeepsItsText) {
  Harness h = AtConvertTo("5 PER SECOND");
  h.Type("PER HOUR\r");
  EXPECT_ROW(h.screen(), 5, " PER Hour");
  EXPECT_ROW(h.screen(), 6, " RESULT:   18,000.  PER Hour, (±Absolutely or effectively so);");
  EXPECT_EQ(h.memory().echo.TargetUnitsText, " PER Hour");
}

// A dimension gets a line when its exponent differs between the two sides. METRE against SECONDS
// differs in both DISTANCE and TIME; METRE^2 against METRES differs in DISTANCE alone, though both
// sides have it.
TEST(ConvertTo, IncompatibleDimensionsGetOneLineEach) {
  Harness h = AtConvertTo("1 METRE");
  h.Type("SECONDS\r");
  EXPECT_ROWS(h.screen(), 5, R"(
    SECONDS
    DISTANCE Dimension incompatibility                 |
    TIME Dimension incompatibility                 |
    ────────────────────────────────────────────────────────────────────────────────|
  )");
  Harness square = AtConvertTo("1 METRE^2");
  square.Type("METRES\r");
  EXPECT_ROWS(square.screen(), 6, R"(
    DISTANCE Dimension incompatibility                 |
    ────────────────────────────────────────────────────────────────────────────────|
  )");
}

TEST(ConvertTo, RefusalsAskAgainBelowTheirMessage) {
  Harness h = AtConvertTo("1 FOOT");
  // Four answers typed in one go. Each takes three rows, its echo, its message and the repeated
  // prompt, so rows 5 to 16 fill up and the cursor waits on row 17. The quantity stays in force
  // throughout.
  h.Type("2 KM\r-KM\r+KM\r?e\r");
  EXPECT_ROWS(h.screen(), 5, R"(
    2 KM
     A numeric prefix is not allowed; if required, use a metric prefix.
     CONVERT TO?
    -KM
    A sign prefix is not allowed.
     CONVERT TO?
    +KM
    A sign prefix is not allowed.
     CONVERT TO?
    ?e
    Exchange rate:   1 CAN_$ = 0.74405 US_$ (In this program, at this time).
     CONVERT TO?
  )");
  EXPECT_EQ(h.Row(), 17);
}

// The reciprocal of the rate is 100000000, too wide for its field, hence the leading %. Number and
// note together would need 43 + 38 = 81 columns, one more than the row has, so the note moves down
// whole.
TEST(ConvertTo, WideReciprocalRateKeepsTheNoteWordsWhole) {
  Harness h("0.00000001");
  h.Type("cls\r1 FOOT\r?e\r");
  EXPECT_ROWS(h.screen(), 6, R"(
    Exchange rate:   1 CAN_$ = %100000000.00000
     US_$ (In this program, at this time).
     CONVERT TO?
  )");
}

TEST(ConvertTo, ReminderBarTextsFollowFirstPass) {
  Harness h = AtConvertTo("1 FOOT");
  EXPECT_ROW(h.screen(), 25, kFirstReminder);
  // The flag is already false while the first text still stands on the bar; the new text appears
  // only with the next prompt.
  EXPECT_FALSE(h.memory().FirstPass);
  h.Type("INCHES\r");
  EXPECT_ROW(h.screen(), 25, kLaterWhatReminder);
  h.Type("2 FOOT\r");
  EXPECT_ROW(h.screen(), 25, kLaterToReminder);
}

// At CONVERT TO?, cls keeps the pending quantity. No rule is drawn here, so everything stands one
// row higher than after a cls at CONVERT WHAT?.
TEST(ConvertTo, ClsRestatesTheQuantityAtTheTop) {
  Harness h = AtConvertTo("3 FOOT");
  h.Type("cls\r");
  EXPECT_ROWS(h.screen(), 1, R"(
    ┌CONVERT WHAT? ┐|
    3 Feet
     CONVERT TO?
  )");
  EXPECT_EQ(h.Row(), 4);
}

TEST(ConvertTo, PreviousTargetIsReusedByEnterEqualsAndQuote) {
  Harness h = AtConvertTo("1 FOOT");
  h.Type("INCHES\rcls\r2 FOOT\r'\r");
  // The quantity's parse already fitted the kept target to its amount (0.6).
  EXPECT_ROWS(h.screen(), 5, R"(
    |            Inch
    |...this was previous `CONVERT TO?' input. Type new input OR  C/R  TO REUSE IT.
  )");
  h.Type("\r");
  // The reused target stands where the restated quantity was.
  EXPECT_ROW(h.screen(), 5, "Inches");
  EXPECT_ROW(h.screen(), 6, " RESULT:  24. Inches, (±Absolutely or effectively so);");
  // Without the two hint rows of the quote, the reused target overwrites the quantity's echo on
  // row 3 and the result overwrites the prompt on row 4. 3 x 12 = 36 shows that the new quantity
  // is the one converted.
  h.Type("cls\r3 FOOT\r=\r");
  EXPECT_ROW(h.screen(), 3, "Inches");
  EXPECT_ROW(h.screen(), 4, " RESULT:  36. Inches, (±Absolutely or effectively so);");
}

// The exit words ignore case, as every other command does; a word that only
// begins with one is a unit text.
TEST(ConvertTo, ExitWordsInAnyCase) {
  // The trailing blank in "END " and the underscores in "E_x_i_t" do not keep the words from
  // matching.
  for (const char* target : {"EXIT", "END ", "/", "\\x", "exit", "End", "E_x_i_t"}) {
    Harness h = AtConvertTo("1 FOOT");
    h.Type(std::string(target) + "\r");
    EXPECT_TRUE(h.Exited()) << target;
  }
  Harness h = AtConvertTo("1 FOOT");
  h.Type("exits\r");
  EXPECT_FALSE(h.Exited());
  // The short prefix e (Exa) is peeled first; the rest is what is undefined.
  EXPECT_ROW(h.screen(), 6, "Undefined prefix OR unit within last input ` ... ?xit? ...'");
  EXPECT_ROW(h.screen(), 7, kRuleText);
}

// At CONVERT WHAT? the words people leave programs with leave this one too,
// and so does Ctrl-D on an empty line.
TEST(ConvertWhat, QuitExitQAndCtrlDLeave) {
  // Ctrl-D is sent without an Enter: it acts as soon as it is typed.
  for (const char* line : {"quit\r", "EXIT\r", "q\r", "Quit\r", "\x04"}) {
    Harness h;
    h.Type(line);
    EXPECT_TRUE(h.Exited()) << line;
  }
}

TEST(ConvertTo, CubicCentimetreAbbreviationsAtTheStartOfTheTarget) {
  Harness h = AtConvertTo("1 LITRE");
  h.Type("cc\r");
  EXPECT_ROW(h.screen(), 5, "CubicCentiMetres");
  EXPECT_ROW(h.screen(), 6, " RESULT:  1,000. CubicCentiMetres, (±Absolutely or effectively so);");
}

// The pending foot plays no part in the report: TIME is listed without DISTANCE, and no
// incompatibility is raised.
TEST(ConvertTo, QuestionTargetReportsTheTypedUnitsAlone) {
  Harness h = AtConvertTo("1 FOOT");
  h.Type("? SECOND\r");
  EXPECT_ROW(h.screen(), 6, "TIME ");
  EXPECT_ROW(h.screen(), 7, kRuleText);
}

// The message quotes from the undefined word to the end of the line. A bad quantity fails before
// any echo, so its message is on row 4; a bad target fails on row 6 and also discards the
// quantity, since the next prompt is CONVERT WHAT?.
TEST(ConvertTo, UndefinedTermRestartsAtConvertWhatFromEitherPrompt) {
  Harness h = AtConvertTo("62 XYZ PER HOUR");
  EXPECT_ROW(h.screen(), 4, "Undefined prefix OR unit within last input ` ... ?XYZ PER HOUR? ...'");
  EXPECT_ROW(h.screen(), 5, kRuleText);
  EXPECT_ROW(h.screen(), 6, kPromptLine);
  Harness target = AtConvertTo("62 MILE PER HOUR");
  target.Type("XYZ PER HOUR\r");
  EXPECT_ROWS(target.screen(), 6, R"(
    Undefined prefix OR unit within last input ` ... ?XYZ PER HOUR? ...'
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐
  )");
}

TEST(Reuse, EnterAfterAConversionReentersTheRawAnswer) {
  Harness h = AtConvertTo("1 FOOT");
  // The last Enter is an empty entry at CONVERT WHAT?; it has an answer to bring back only because
  // a conversion came before.
  h.Type("INCHES\rcls\r\r");
  // The raw answer replaces rule, prompt line and entry, and its echo is
  // asked CONVERT TO? right below.
  EXPECT_ROW(h.screen(), 1, "12 Inches");
  EXPECT_ROW(h.screen(), 2, " CONVERT TO?");
  EXPECT_EQ(h.Row(), 3);
}

// ReuseText holds what = will enter, and the last display command decides it: the quote sets it to
// the previous quantity, x to the answer, 2.5 x 12 = 30.
TEST(Reuse, QuoteAndAnswerCommandsSetWhatEqualsReenters) {
  Harness h = AtConvertTo("2.5 FOOT");
  h.Type("INCHES\rcls\r'\r");
  EXPECT_ROWS(h.screen(), 3, R"(
    |            2.5 Feet
    |...this was previous `CONVERT WHAT?' input. Type new input O│R ◄─┘ TO REUSE IT.
  )");
  EXPECT_EQ(h.memory().ReuseText, "2.5 Feet");
  h.Type("x\r");
  // The hint continues on the answer's row and wraps at column 80.
  EXPECT_ROW(h.screen(), 5, "            30 InchesType new input│ ◄─┘ To reuse this RAW answer. │ =◄─┘ To reu");
  EXPECT_ROW(h.screen(), 6, "se (±Abs) result");
  // The answer fills columns 1 to 21, so column 22 is the first cell of the hint.
  EXPECT_EQ(h.screen().At(5, 22).foreground, console::kBrightWhite);
  // The stored text carries a decimal point, 30., unlike the raw answer shown on the row above.
  EXPECT_EQ(h.memory().ReuseText, "30. Inches");
  h.Type("=\r");
  EXPECT_ROW(h.screen(), 5, "30. Inches");
}

TEST(Reuse, EqualsRewritesALeadingZero) {
  Harness h;
  h.Type("cls\r0 C\r'\r=\r");
  EXPECT_EQ(h.memory().ReuseText, "0.C");
  EXPECT_NE(h.screen().ToText().find("0.C◄════"), std::string::npos);
}

TEST(ErrorTrap, FaultRestartsTheLoopAndKeepsThePreviousAnswer) {
  Harness h = AtConvertTo("1 FOOT");
  // Each factor fits a double, but their product, 1E600, is far beyond its limit of about 1.8E308.
  h.Type("INCHES\rcls\r1E300*1E300 FOOT\r");
  EXPECT_ROWS(h.screen(), 4, R"(
    OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;
    Please, press any key to restart
  )");
  h.Type("k");
  EXPECT_ROW(h.screen(), 6, kRuleText);
  EXPECT_ROW(h.screen(), 7, kPromptLine);
  // The k answers the wait for a key and the last Enter is an empty entry. The line is typed on
  // row 8, the message takes rows 9 and 10, and the new rule goes to row 11, which the re-entered
  // answer then overwrites.
  h.Type("1/0 FOOT\rk\r");
  EXPECT_ROW(h.screen(), 9, "OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;");
  // Enter re-enters the answer kept from before both faults.
  EXPECT_EQ(h.memory().RawAnswer, "12 Inches");
  EXPECT_ROW(h.screen(), 11, "12 Inches");
}

// 1E30 metres are 1E40 angstroms: fine for a double, but above the single precision limit of about
// 3.4E38. The fault therefore strikes in the middle of the "or:" row.
TEST(ErrorTrap, ResultBeyondSinglePrecisionFaultsAfterTheRawAnswerIsKept) {
  Harness h = AtConvertTo("1E30 METRES");
  h.Type("ANGSTROMS\r");
  EXPECT_ROWS(h.screen(), 7, R"(
         or:  OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;
    Please, press any key to restart
  )");
  EXPECT_EQ(h.memory().RawAnswer, "1D+40 Angstroms");
  // The fault falls between two updates: the raw answer is already the new one, while the echo of
  // the last conversion has not been set to this quantity.
  EXPECT_NE(h.memory().LastConvertedEcho, "1E30 Metres");
}

TEST(ErrorTrap, AQuantityScaledToZeroIsAFaultAndASubnormalOneAResult) {
  Harness zero;
  // The unit's factor is 1E-6 to the 30th, or 1E-180, so the quantity would be 1E-480 metres,
  // below the smallest double of about 4.9E-324, and becomes zero.
  zero.Type("cls\r1D-300 MICRO_METRE^30\r");
  EXPECT_ROW(zero.screen(), 4, "OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;");
  // In metres the quantity is subnormal: a result in the digits it holds,
  // and, since a conversion goes on from the quantity as typed, every
  // digit back in its own unit.
  struct Case {
    const char* target;
    const char* result;
  };
  for (const Case& c : {Case{"METRES", " RESULT:  1.234 6 D-318  Metre;"},
                        Case{"NANO_NANO_METRES", " RESULT:  1.234 567 890 123 45 D-300  NanoNanoMetre;"}}) {
    Harness h;
    h.Type(std::string("cls\r1.23456789012345D-300 NANO_NANO_METRE\r") + c.target + "\r");
    EXPECT_ROW(h.screen(), 6, c.result) << c.target;
    // Both results are too small for single precision, so this row shows (underflow) in place of a
    // number and is no fault. The first letter of the target picks the unit name expected.
    EXPECT_ROW(h.screen(), 7, std::string("     or:  (underflow)  ") + (c.target[0] == 'M' ? "Metre" : "NanoNanoMetre") +
                                  ",  (Single Precision);");
  }
  // A zero quantity in a dimension report is no fault.
  Harness h;
  // No number is typed, so the quantity is zero from the start; the check for values scaled down
  // to zero must not fire here.
  h.Type("cls\r? MICRO_METRE^30\r");
  EXPECT_EQ(h.screen().ToText().find("OVERFLOW"), std::string::npos);
}

}  // namespace
