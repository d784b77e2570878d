/*
 * Checks the dialogue's first question, where a quantity, a temperature, a dimension request or a
 * command is typed, by sending keystrokes to a Harness and reading the screen back. Most tests
 * start from Cleared, so the entry is on row 3 and its answer usually begins on row 4. The cases
 * follow how a line is sorted: exits, commands, temperatures and question marks each have their
 * own answer, and a quantity that passes goes on to CONVERT TO?. What follows an answer also
 * differs, since some draw a new rule and others repeat the prompt line alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_texts.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

// A harness whose next prompt stands at the top of a cleared text area:
// rule on row 1, prompt line on row 2, entry on row 3.
Harness Cleared() {
  Harness h;
  h.Type("cls\r");
  return h;
}

// The start-up lines fill the 16 rows above the rule, which is why tests with fixed rows clear the
// screen first.
TEST(ConvertWhat, FirstPromptSitsBelowTheStartUpLines) {
  Harness h;
  EXPECT_ROW(h.screen(), 17, kRuleText);
  EXPECT_ROW(h.screen(), 18, kPromptLine);
  EXPECT_ROW(h.screen(), 25, kFirstReminder);
  EXPECT_EQ(h.Row(), 19);
  EXPECT_TRUE(h.screen().CursorVisible());
  EXPECT_EQ(h.screen().At(25, 1).foreground, console::kLightCyan);
  EXPECT_EQ(h.screen().At(18, 1).foreground, console::kYellow);
}

// These texts follow one another on row 25, and at full width a new one leaves nothing of the old
// one at its end.
TEST(ConvertWhat, ReminderTextsAreExactlyOneRow) {
  for (const char* text : {kFirstReminder, kLaterWhatReminder, kLaterToReminder})
    EXPECT_EQ(testing_rows::Padded(text), std::string(text)) << text;
}

TEST(ConvertWhat, ClsClearsTextAreaButKeepsReminderBar) {
  Harness h = Cleared();
  EXPECT_ROWS(h.screen(), 1, R"(
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐                                                                |
                                                                                    |
  )");
  EXPECT_ROW(h.screen(), 25, kFirstReminder);
  EXPECT_EQ(h.Row(), 3);
}

// A line needs a blank somewhere before its last character. In "62 " the blank is itself the last
// character, so it fails, whereas "62  " with two blanks gets through to CONVERT TO?.
TEST(ConvertWhat, LinesWithoutASeparatingBlankGetTheInputErrorScreen) {
  for (std::string line : {"62", "62 ", "E"}) {
    Harness h = Cleared();
    h.Type(line + "\r");
    EXPECT_ROW(h.screen(), 3, line + "◄════  ◄════  ◄════ I N P U T   E R R O R ! ◄════  ◄════ ");
    EXPECT_ROWS(h.screen(), 4, R"(
      How about the INPUT SPACES···↓·····················↓····↓ ?
      to:- CONVERT WHAT? ════►  n│? [MetricPrefix[_]]UNIT [PER [MetricPrefix[_]]UNIT]
    )");
    EXPECT_ROW(h.screen(), 20,
               "an `O' (an upper case o) or `o' (a lower case O)?  Metric│Unit misspelling(s)?");
    EXPECT_ROW(h.screen(), 21, kRuleText);
    EXPECT_ROW(h.screen(), 22, kPromptLine);
  }
}

TEST(ConvertWhat, ALongEntryIsEchoedOnceFromItsFirstRow) {
  // 100 characters took rows 3 and 4; both are replaced by the echo.
  Harness h = Cleared();
  h.Type(std::string(100, 'A') + "\r");
  EXPECT_ROW(h.screen(), 2, kPromptLine);
  EXPECT_ROW(h.screen(), 3, std::string(80, 'A'));
  EXPECT_ROW(h.screen(), 4, std::string(20, 'A') + "◄════  ◄════  ◄════ I N P U T   E R R O R ! ◄════  ◄════ ");
  EXPECT_ROW(h.screen(), 5, "How about the INPUT SPACES···↓·····················↓····↓ ?");
  // Exactly 80 characters take one row, as a short entry does.
  Harness one_row = Cleared();
  one_row.Type(std::string(80, 'B') + "\r");
  EXPECT_ROW(one_row.screen(), 2, kPromptLine);
  EXPECT_ROW(one_row.screen(), 3, std::string(80, 'B'));
  // RowText returns UTF-8, in which ◄ takes three bytes, so this compares just the first cell. The
  // 80 characters fill row 3 and push the banner to the start of row 4.
  EXPECT_EQ(one_row.screen().RowText(4).substr(0, 3), "◄");
}

TEST(ConvertWhat, InputErrorArrowsStandAboveTheRequiredBlanks) {
  Harness h = Cleared();
  h.Type("62\r");
  // RowCodes holds one byte per cell, unlike the UTF-8 of RowText, so column n is at index n - 1.
  // The code 0x19 is the down arrow on the screen.
  std::string arrows = h.screen().RowCodes(4);
  std::string form = h.screen().RowCodes(5);
  for (int column : {30, 52, 57}) {
    EXPECT_EQ(arrows[column - 1], '\x19') << column;
    EXPECT_EQ(form[column - 1], ' ') << column;
  }
}

// No answer is kept yet, so Enter has nothing to re-enter. The guidance puts the next rule 18 rows
// below the entry, which from row 19 runs past the bottom and scrolls, so the rows are counted
// back from the cursor.
TEST(ConvertWhat, EnterAtTheVeryFirstPromptGetsTheInputErrorScreen) {
  Harness h;
  h.Type("\r");
  std::string text = h.screen().ToText();
  EXPECT_NE(text.find("◄════  ◄════  ◄════ I N P U T   E R R O R !"), std::string::npos);
  EXPECT_ROW(h.screen(), h.Row() - 1, kPromptLine);
  EXPECT_ROW(h.screen(), h.Row() - 2, kRuleText);
}

// The banner is 57 columns wide and 30 + 57 = 87, so its last 7 columns wrap to row 4 and the
// guidance starts one row lower than after a short entry.
TEST(ConvertWhat, LongLineWithoutBlankWrapsItsEchoAndBanner) {
  Harness h = Cleared();
  h.Type(std::string(30, '7') + "\r");
  EXPECT_ROW(h.screen(), 3, std::string(30, '7') +
                                "◄════  ◄════  ◄════ I N P U T   E R R O R ! ◄════ ");
  EXPECT_ROW(h.screen(), 4, " ◄════ ");
  EXPECT_ROW(h.screen(), 5, "How about the INPUT SPACES···↓·····················↓····↓ ?");
}

// "ABC FOOT" and " x" have the required blank but no number before the unit, so they pass the
// blank check and fail here.
TEST(ConvertWhat, ZeroOrMissingQuantityGetsQuantityGuidanceAndANewRule) {
  for (std::string line : {"0 FOOT", "ABC FOOT", " x", "(2+3 FOOT"}) {
    Harness h = Cleared();
    h.Type(line + "\r");
    // The unpaired parenthesis adds a message of its own on row 4, which moves the guidance down
    // to row 5.
    int first = 4;
    if (line == "(2+3 FOOT") {
      EXPECT_ROW(h.screen(), 4,
                 "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.");
      first = 5;
    }
    EXPECT_ROWS(h.screen(), first, R"(
      A numeric input, NOT 0, is required; {integer &/or decimal number OR fraction,
      or a proper arithmetic expression with correctly paired () parentheses}.
      Then the SPACE separator.
      Finally, the unit specification.
      ────────────────────────────────────────────────────────────────────────────────|
      ┌CONVERT WHAT? ┐
    )") << line;
  }
}

// No rule is drawn after this refusal: message on row 4, prompt line on row 5, next entry on row
// 6. Temperatures are exempt, as -40 F shows in the temperature cases.
TEST(ConvertWhat, LeadingMinusIsRefusedAndThePromptLineFollows) {
  Harness h = Cleared();
  h.Type("-5 FOOT\r");
  EXPECT_ROWS(h.screen(), 3, R"(
    -5 FOOT
    Negative sign not supported except concerning temperatures!
    ┌CONVERT WHAT? ┐
  )");
  EXPECT_EQ(h.Row(), 6);
}

// A blank after the question mark and the case of the letter make no difference. The bar keeps its
// first text because no quantity has reached CONVERT TO? yet.
TEST(ConvertWhat, ExchangeRateReminderIsFollowedByThePromptLineOnly) {
  for (std::string command : {"?e", "? E"}) {
    Harness h = Cleared();
    h.Type(command + "\r");
    EXPECT_ROWS(h.screen(), 4, R"(
      The SELECTED Exchange Rate was: 1 US_$ = 1.34400 Canadian OR Other Currency.
      ┌CONVERT WHAT? ┐
    )");
    EXPECT_ROW(h.screen(), 25, kFirstReminder);
  }
}

// The text up to the number takes 53 columns and the rest 28, 81 in all, so the rest moves to the
// next row whole. With 1.34400 the line takes 76 columns and stays on one row.
TEST(ConvertWhat, WideRateKeepsTheReminderWordsWhole) {
  Harness h("25000");
  h.Type("cls\r?e\r");
  EXPECT_ROWS(h.screen(), 4, R"(
    The SELECTED Exchange Rate was: 1 US_$ = %25000.00000
     Canadian OR Other Currency.
    ┌CONVERT WHAT? ┐
  )");
}

// The echo is the line as it was understood: the comma in 1,000 and a leading underscore go, a
// plus sign and an expression stay, and the amount picks singular or plural, so CCS after 1 is
// CentiMetre^3. "62  " gets through with no unit at all.
TEST(ConvertWhat, QuantityLinesReachConvertToWithTheirEcho) {
  struct Case {
    const char* typed;
    const char* echo;
  };
  for (Case c : {Case{"62 MILES PER HOUR", "62 Miles PER Hour"}, Case{"1,000 FOOT", "1000 Feet"},
                 Case{"_5 FOOT", "5 Feet"}, Case{"+5 FOOT", "+5 Feet"}, Case{"62  ", "62  "},
                 Case{"1 KILO_METRE", "1 KiloMetre"}, Case{"5 CC", "5 CentiMetres^3"}, Case{"1 CCS", "1 CentiMetre^3"},
                 Case{"2*3.5 FOOT^3", "2*3.5 Feet^3"},
                 // Names ending in "ss" take no plural s from the number.
                 Case{"2 GAUSS", "2 Gauss"}, Case{"3 UNIFIEDATOMICMASS", "3 UnifiedAtomicMass"},
                 Case{"2 GAUSSES", "2 Gauss"}, Case{"2 STOKES", "2 Stokes"}}) {
    Harness h = Cleared();
    h.Type(std::string(c.typed) + "\r");
    EXPECT_ROW(h.screen(), 2, kPromptLine) << c.typed;
    EXPECT_ROW(h.screen(), 3, c.echo) << c.typed;
    EXPECT_ROW(h.screen(), 4, " CONVERT TO?") << c.typed;
    EXPECT_ROW(h.screen(), 25, kFirstReminder);
    EXPECT_EQ(h.Row(), 5) << c.typed;
  }
}

TEST(ConvertWhat, QuestionMarkLinesAreHelpKeysOrDimensionRequests) {
  Harness h = Cleared();
  // "?" then two blanks and 2 is no help key: it asks for the dimensions of "2".
  h.Type("?  2\r");
  EXPECT_ROW(h.screen(), 4, "Undefined prefix OR unit within last input ` ... ?2? ...'");
  h.Type("cls\r? MILES PER HOUR\r");
  // A dimension request has no amount, so MILES is restated in the singular.
  EXPECT_ROWS(h.screen(), 3, R"(
    ? Mile PER Hour
    DISTANCE PER TIME |
    ────────────────────────────────────────────────────────────────────────────────|
  )");
}

// HERTZ carries an ANGLE that PER SECOND does not. METRE PER METRE cancels completely, yet its
// empty report still takes row 4, so the rule is on row 5 in every case.
TEST(ConvertWhat, DimensionReports) {
  struct Case {
    const char* typed;
    const char* report;
  };
  for (Case c : {Case{"? WATTS", "DISTANCE^2 MASS PER TIME^3 "}, Case{"? HERTZ", "ANGLE PER TIME "},
                 Case{"? PER SECOND", "PER TIME "}, Case{"? METRE PER METRE", ""},
                 Case{"? METRE^12", "DISTANCE^12 "}, Case{"? CC", "DISTANCE^3 "}}) {
    Harness h = Cleared();
    h.Type(std::string(c.typed) + "\r");
    EXPECT_ROW(h.screen(), 4, c.report) << c.typed;
    EXPECT_ROW(h.screen(), 5, kRuleText) << c.typed;
  }
}

// The echo is cut at column 80 even inside UsDollar, but the report moves whole words: its first
// row is 73 columns long with its final blank, and the 12 of CURRENCY^123 would make 85.
TEST(ConvertWhat, LongDimensionReportMovesAWordThatNoLongerFitsWhole) {
  Harness h = Cleared();
  h.Type("? METRE^123 KILOGRAM^123 SECOND^123 PER RADIAN^123 STERADIAN^123 COULOMB^123 "
         "USDOLLAR^123\r");
  // The typed line took rows 3 and 4; the echo, every term restated,
  // replaces its last row and runs on into row 5.
  EXPECT_ROWS(h.screen(), 4, R"(
    ? Metre^123 KiloGram^123 Second^123 PER Radian^123 Steradian^123 Coulomb^123 UsD|
    ollar^123 |
    DISTANCE^123 MASS^123 TIME^123 PER ANGLE^123 SOLIDANGLE^123 QUANTITY^123 |
    CURRENCY^123 |
    ────────────────────────────────────────────────────────────────────────────────|
  )");
}

// The entry is 212 characters, three rows. The message has 50 columns before the quoted term, so
// the 210 letters fall as 30, 80, 80 and 20 on rows 6 to 9.
TEST(ConvertWhat, LongUndefinedTermMessageRunsOnFromTheRowBelowTheEntry) {
  Harness h = Cleared();
  h.Type("1 " + std::string(210, 'Q') + "\r");  // entry on rows 3 to 5
  EXPECT_ROW(h.screen(), 6,
             "Undefined prefix OR unit within last input ` ... ?" + std::string(30, 'Q'));
  EXPECT_ROW(h.screen(), 9, std::string(20, 'Q') + "? ...'");
  EXPECT_ROW(h.screen(), 10, kRuleText);
}

// The final C makes this a temperature, although the line starts like a dimension request. With no
// number the value is 0, which is shown without a sign.
TEST(ConvertWhat, TemperatureComesBeforeTheQuestionMark) {
  Harness h = Cleared();
  h.Type("? C\r");
  EXPECT_ROW(h.screen(), 4, "A TEMPERATURE of                  0.0000 °C, (degree(s) CELSIUS):");
}

// "2*50 C" gives 2 degrees, not 100, because reading stops at the first character that is not part
// of the plain number.
TEST(ConvertWhat, TemperatureLinesTakeTheirScaleFromTheEndAndThePlainLeadingNumber) {
  struct Case {
    const char* typed;
    const char* first_row;
  };
  // No sign rule and no expression for a temperature; the long names count
  // in any case, KELVIN and RANKINE as well.
  for (Case c : {Case{"-40 F", "A TEMPERATURE of                 -40.0000 °F, (degree(s) FAHRENHEIT):"},
                 Case{"2*50 C", "A TEMPERATURE of                  +2.0000 °C, (degree(s) CELSIUS):"},
                 Case{"100 celsius", "A TEMPERATURE of                +100.0000 °C, (degree(s) CELSIUS):"},
                 Case{"32 fahrenheit", "A TEMPERATURE of                 +32.0000 °F, (degree(s) FAHRENHEIT):"},
                 Case{"5 KELVIN", "A TEMPERATURE of                  +5.0000  KELVIN(s):"},
                 Case{"5 rankine", "A TEMPERATURE of                  +5.0000  RANKINE(s):"}}) {
    Harness h = Cleared();
    h.Type(std::string(c.typed) + "\r");
    EXPECT_ROW(h.screen(), 4, c.first_row) << c.typed;
  }
}

// Neither line is the answer command, which has to be the letter alone. They fail differently: the
// blank in " x" comes before the last character, the one in "X " does not.
TEST(ConvertWhat, AnswerCommandsAreUpperCasedWholeLines) {
  Harness h = Cleared();
  h.Type(" x\r");  // a leading blank: a quantity line with no number
  EXPECT_ROW(h.screen(), 4,
             "A numeric input, NOT 0, is required; {integer &/or decimal number OR fraction,");
  h.Type("cls\rX \r");  // a trailing blank: no blank before the last character
  EXPECT_ROW(h.screen(), 3, "X ◄════  ◄════  ◄════ I N P U T   E R R O R ! ◄════  ◄════ ");
}

// The first character decides, so "/anything" exits as "/" does. Each line needs its own harness
// because the program has ended after it. The reminder bar on row 25 is blank on the closing page.
TEST(ConvertWhat, ExitCharactersEndTheProgramWithTheDisclaimerPage) {
  for (std::string line : {"/", "\\", "/anything", "\x1B"}) {
    Harness h;
    h.Type(line + "\r");
    EXPECT_TRUE(h.Exited()) << line;
    EXPECT_ROW(h.screen(), 9, "                                   DISCLAIMER");
    EXPECT_ROW(h.screen(), 25, "");
  }
}

}  // namespace
