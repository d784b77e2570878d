// The unit and prefix lists are laid out from the tables they come from:
// small made-up tables show the row fitting and the page breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/screen.h"
#include "help/reference_pages.h"
#include "help/unit_pages.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

catalogue::UnitCatalogue WithUnits(const std::vector<std::string>& names) {
  catalogue::UnitCatalogue units;
  for (const std::string& name : names) units.UnitTable.push_back({name, 1, {}});
  units.HighestUnit = static_cast<int>(names.size()) - 1;
  return units;
}

catalogue::UnitCatalogue WithPrefixes(const std::vector<std::string>& names) {
  catalogue::UnitCatalogue units;
  for (const std::string& name : names)
    units.PrefixTable.push_back({name, 1, static_cast<int16_t>(name.size())});
  units.HighestPrefix = static_cast<int>(names.size()) - 1;
  return units;
}

std::string Letters(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

TEST(UnitList, ANameMayEndInColumn79ButNotPassIt) {
  // " " + 76 letters from column 1 ends in 77: the cursor is on 78. A name
  // of one letter ends in 79 and stays; one of two would pass it.
  Screen s;
  std::vector<bool> breaks;
  auto units = WithUnits({Letters(76, 'A'), "B", "Cc", "D"});
  ASSERT_TRUE(help::ShowUnitPages(s, units, [&](int) { breaks.push_back(true); return true; }));
  EXPECT_TRUE(breaks.empty());
  EXPECT_ROWS(s, 3, R"(
    | AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA B |
    | Cc D                                                                           |
  )");
}

TEST(UnitList, BreaksAtHandAndTablespoonWithTheirFootings) {
  Screen s;
  std::vector<int> breaks;
  std::vector<Screen> at_break;
  auto units = WithUnits({"Acre", "UsCup", "Hand", "Gunter'sChain", "Tablespoon", "Yard"});
  ASSERT_TRUE(help::ShowUnitPages(s, units, [&](int page) {
    breaks.push_back(page);
    at_break.push_back(s);
    return true;
  }));
  ASSERT_EQ(breaks, (std::vector<int>{1, 2}));
  EXPECT_ROWS(at_break[0], 1, R"(
    |Page 1 of 3.  VALID UNITS (A - G) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Acre UsCupⁿ                                                                    |
    |                                                                                |
    |ⁿ The CanCup has been coded to precise metric `ml(s)' not household `ounces'.   |
    |                                                                                |
    |                                                                                |
    |                                                                                |
  )");
  EXPECT_EQ(at_break[0].Row(), 8);
  EXPECT_ROWS(at_break[1], 1, R"(
    |Page 2 of 3.  VALID UNITS (H - S) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Hand Gunter'sChain ... ...                                                     |
    |                                                                                |
    |                                                                                |
  )");
  EXPECT_EQ(at_break[1].Row(), 5);
  EXPECT_ROWS(s, 1, R"(
    |Page 3 of 3.  VALID UNITS (T - Z) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Tablespoon Yard ■                                                              |
    |                                                                                |
    |ⁿ The UkCup▌UsCup are coded to precise metric `ml(s)' not household `ounces'.   |
  )");
  EXPECT_EQ(s.Row(), 11);
  EXPECT_EQ(s.Column(), 1);
}

TEST(UnitList, LeavingAtABreakWritesNothingMore) {
  Screen s;
  auto units = WithUnits({"Acre", "Hand", "Tablespoon"});
  EXPECT_FALSE(help::ShowUnitPages(s, units, [](int) { return false; }));
  EXPECT_TRUE(s.RowText(1).starts_with("Page 1 of 3."));
  EXPECT_EQ(s.Row(), 8);  // where the ring's prompt stands
}

TEST(PrefixList, WrapsByLengthAndClosesWithABrightA) {
  Screen s;
  // From column 1, items of 4 letters and ", " take 6 columns each.
  std::vector<std::string> names(12, "Abcd");
  names.push_back("Wxyz");
  names.push_back("a");
  help::ShowPrefixPage(s, WithPrefixes(names));
  EXPECT_ROWS(s, 2, R"(
    |Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Wxyz,   |
    |a.                                                                              |
    | ══════════════════════════════════════════════════════════════════════════     |
  )");
  EXPECT_EQ(s.At(2, 73).foreground, 15);  // W
  EXPECT_EQ(s.At(2, 74).foreground, 14);
  EXPECT_EQ(s.At(3, 1).foreground, 15);
  EXPECT_EQ(s.At(3, 2).foreground, 15);
}

}  // namespace
