// Where the help ring leaves the cursor and the screen, and how the two
// prompts go on after it.
#include "help/ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "support/dialogue_texts.h"
#include "support/harness.h"
#include "support/screen_rows.h"

namespace {

using console::key::Extended;
using testing_dialogue::Harness;

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units =
      catalogue::LoadCatalogue(1.344);
  return units;
}

struct Shown {
  console::Screen screen;
  console::ScriptedTerminal keys;
  bool keys_left;
};

// Runs the ring on a fresh screen with these keys; it must come back having
// used them all (a ring that kept waiting would run out of keys and throw).
Shown RunRing(int subject, const std::vector<std::string>& keys) {
  Shown shown;
  for (const std::string& key : keys) shown.keys.Press(key);
  console::Console console(shown.screen, shown.keys);
  help::ShowHelp(console, Units(), subject);
  shown.keys_left = !shown.keys.Empty();
  return shown;
}

std::vector<std::string> Enters(int n, std::string last) {
  std::vector<std::string> keys(n, "\r");
  keys.push_back(std::move(last));
  return keys;
}

bool ShowsPrompt(const console::Screen& s) {
  return s.ToText().find("PRESS ENTER FOR") != std::string::npos;
}

TEST(HelpRing, LeavingPutsTheCursorWhereTheDialogueGoesOn) {
  struct Case {
    const char* name;
    int subject;
    std::vector<std::string> keys;
    const char* row1;  // how row 1 starts after leaving
    int row, column;
    bool prompt_stays;
  };
  const Case cases[] = {
      // Two rows above the prompt, just after its last character.
      {"description", 1, {"x"}, "DESCRIPTION OF PROGRAM", 22, 75, true},
      {"list, first break", 2, {"x"}, "Page 1 of 3.", 18, 73, true},
      {"list, second break", 2, Enters(1, "\x1B"), "Page 2 of 3.", 18, 77, true},
      {"list end", 2, Enters(2, " "), "Page 3 of 3.", 18, 80, true},
      {"abbreviations 1", 2, Enters(3, Extended(console::key::kF1)), "", 18, 80, true},
      {"abbreviations 3", 2, Enters(5, "q"), "", 18, 75, true},
      {"prefixes", 3, {"\n"}, "VALID METRIC PREFIXES", 22, 71, true},
      {"illustrations", 4, {Extended(console::key::kUp)}, "ILLUSTRATIONS", 21, 73, true},
      {"disclaimer", 5, Enters(5, "\xE9"), "╔════", 18, 77, true},
      {"ring round to the description", 1, Enters(15, "x"), "DESCRIPTION OF PROGRAM", 22, 75,
       true},
      // The prompt row erased; on a prompt in row 24 that scrolls the page.
      {"definitions 1", 5, {"x"}, "                AND DERIVED UNITS", 22, 1, false},
      {"definitions 2", 5, Enters(1, "x"), "kelvin│K", 22, 1, false},
      {"definitions 3", 5, Enters(2, "x"), "steradian│sr", 21, 1, false},
      {"definitions 4", 5, Enters(3, "x"), "           of which the periodic", 22, 1, false},
      {"definitions 5", 5, Enters(4, "x"), "siemens│S", 22, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown = RunRing(c.subject, c.keys);
    EXPECT_FALSE(shown.keys_left);
    EXPECT_TRUE(shown.screen.RowText(1).starts_with(c.row1)) << shown.screen.RowText(1);
    EXPECT_EQ(shown.screen.Row(), c.row);
    EXPECT_EQ(shown.screen.Column(), c.column);
    EXPECT_FALSE(shown.screen.AfterEnd());
    EXPECT_EQ(ShowsPrompt(shown.screen), c.prompt_stays);
  }
}

TEST(HelpRing, LeavingADefinitionPageErasesOnlyItsPromptRow) {
  Shown shown = RunRing(help::kDefinitionsSubject, Enters(1, "x"));
  EXPECT_ROWS(shown.screen, 20, R"(
    |        The radian is the plane angle between two radii of a circle which cut
    |        off on the circumference an arc equal in length to the radius.
    |                                                                                |
    |                                                                                |
    |                                                                                |
  )");
}

TEST(HelpRing, AHundredRoundsComeBackToTheSamePage) {
  Shown once = RunRing(help::kDescriptionSubject, {"x"});
  Shown many = RunRing(help::kDescriptionSubject, Enters(1500, "x"));
  EXPECT_EQ(many.screen.ToText(), once.screen.ToText());
  EXPECT_EQ(many.screen.Row(), once.screen.Row());
  EXPECT_EQ(many.screen.Column(), once.screen.Column());
}

TEST(HelpAtConvertWhat, TheDialogueStartsAgainBelowTheErasedPrompt) {
  Harness h;
  h.Type("?5\rx");
  // The prompt on row 24 was erased by a row that scrolled the page up one.
  EXPECT_ROW(h.screen(), 21, "        length.");
  EXPECT_ROW(h.screen(), 22, testing_dialogue::kRuleText);
  EXPECT_ROW(h.screen(), 23, testing_dialogue::kPromptLine);
  EXPECT_ROW(h.screen(), 24, "");
  EXPECT_ROW(h.screen(), 25, testing_dialogue::kFirstReminder);
  EXPECT_EQ(h.Row(), 24);
  h.Type("1 foot\rinches\r");
  EXPECT_NE(h.screen().ToText().find(" RESULT:  12. Inches"), std::string::npos)
      << h.screen().ToText();
}

TEST(HelpAtConvertTo, HelpTwoThenTheConversionGoesOn) {
  Harness h;
  h.Type("1 foot\rhelp 2\r");
  EXPECT_TRUE(h.screen().RowText(1).starts_with("Page 1 of 3."));
  h.Type("x");
  // The entered line is written below the left page and restated there.
  EXPECT_ROWS(h.screen(), 17, R"(
    |ⁿ The CanCup has been coded to precise metric `ml(s)' not household `ounces'.   |
    |                                                                                |
    |1 Foot                                                                          |
    | CONVERT TO?                                                                    |
    |                                                                                |
  )");
  EXPECT_ROW(h.screen(), 25, testing_dialogue::kLaterToReminder);
  EXPECT_EQ(h.Row(), 21);
  h.Type("inches\r");
  // The result block scrolled the rows up by three.
  EXPECT_ROWS(h.screen(), 16, R"(
    |1 Foot                                                                          |
    | CONVERT TO?                                                                    |
    |Inches                                                                          |
    | RESULT:  12. Inches, (±Absolutely or effectively so);                          |
  )");
}

// Leaving page 3 of the definitions the cursor goes two rows above its
// prompt, so the entered line, and then the restated quantity, take the
// page's last text row.
TEST(HelpAtConvertTo, DefinitionsAddNoEmptyRowBeforeTheEnteredLine) {
  Harness h;
  h.Type("1 foot\r?5\r\r\rx");
  EXPECT_ROWS(h.screen(), 19, R"(
    |watt│w                                                                          |
    |        The watt is the power which gives rise to the production of energy      |
    |1 Foot                                                                          |
    | CONVERT TO?                                                                    |
  )");
  h.Type("inches\r");
  EXPECT_NE(h.screen().ToText().find(" RESULT:  12. Inches"), std::string::npos)
      << h.screen().ToText();
}

TEST(HelpAtConvertTo, ThePageLeftFromTheMiddleOfTheRingKeepsTheQuantity) {
  Harness h;
  h.Type("2 miles\r?3\r\r\r\r\r\r\r\r");  // round to the disclaimer
  EXPECT_TRUE(h.screen().RowText(1).starts_with("╔"));
  h.Type(" ");
  EXPECT_ROWS(h.screen(), 17, R"(
    |                                                                                |
    |                                                                                |
    |2 Miles                                                                         |
    | CONVERT TO?                                                                    |
  )");
  h.Type("kilo_metres\r");
  EXPECT_NE(h.screen().ToText().find(" RESULT:  3.218 688"), std::string::npos)
      << h.screen().ToText();
}

}  // namespace
