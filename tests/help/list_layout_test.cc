// The unit and prefix lists are laid out from the tables they come from:
// small made-up tables show the row fitting and the page breaks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/screen.h"
#include "help/reference_pages.h"
#include "help/unit_pages.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

// A catalogue over tables of these names, which it owns.
struct MadeUp {
  // The builders below hand this out by pointer, so returning it moves none of the vectors, and
  // whatever in the catalogue refers to them stays valid while the pointer's owner lives.
  explicit MadeUp(std::vector<std::string> row_names) : names(std::move(row_names)) {}
  std::vector<std::string> names;
  std::vector<catalogue::Unit> unit_rows;
  std::vector<catalogue::Prefix> prefix_rows;
  catalogue::UnitCatalogue units;
};

// Each name becomes a row with the same 1 and an empty third field, because these tests look only
// at the names and their order.
std::unique_ptr<MadeUp> WithUnits(std::vector<std::string> names) {
  auto tables = std::make_unique<MadeUp>(std::move(names));
  for (const std::string& name : tables->names) tables->unit_rows.push_back({name, 1, {}});
  // Set after the loop because growing a vector can move its elements, which would leave an
  // earlier view of the rows pointing at freed memory.
  tables->units.UnitTable = catalogue::UnitRows(tables->unit_rows);
  // This is the last index, not a count: six names give 5, and an empty list would give -1.
  tables->units.HighestUnit = static_cast<int>(tables->names.size()) - 1;
  return tables;
}

// The third field of each row is the length of its name in bytes, so "Abcd" gets 4. A name with
// glyphs of several bytes would get more than its columns.
std::unique_ptr<MadeUp> WithPrefixes(std::vector<std::string> names) {
  auto tables = std::make_unique<MadeUp>(std::move(names));
  for (const std::string& name : tables->names)
    tables->prefix_rows.push_back({name, 1, static_cast<int16_t>(name.size())});
  tables->units.PrefixTable = tables->prefix_rows;
  tables->units.HighestPrefix = static_cast<int>(tables->names.size()) - 1;
  return tables;
}

std::string Letters(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

TEST(UnitList, ANameMayEndInColumn79ButNotPassIt) {
  // " " + 76 letters from column 1 ends in 77: the cursor is on 78. A name
  // of one letter ends in 79 and stays; one of two would pass it.
  Screen s;
  std::vector<bool> breaks;
  // After B the cursor is on column 80, so a blank and "Cc" would end in 82. The name moves to row
  // 4 with its leading blank, and D follows it there. None of these names starts a new page, so
  // the callback must not run.
  auto units = WithUnits({Letters(76, 'A'), "B", "Cc", "D"});
  ASSERT_TRUE(help::ShowUnitPages(s, units->units, [&](int) { breaks.push_back(true); return true; }));
  EXPECT_TRUE(breaks.empty());
  EXPECT_ROWS(s, 3, R"(
    | AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA B |
    | Cc D                                                                           |
  )");
}

// Hand and Tablespoon each open a new page. The callback runs between pages with the number of the
// page just finished, so three pages give the calls 1 and 2 and the last page gives none.
TEST(UnitList, BreaksAtHandAndTablespoonWithTheirFootings) {
  Screen s;
  std::vector<int> breaks;
  std::vector<Screen> at_break;
  auto units = WithUnits({"Acre", "UsCup", "Hand", "Gunter'sChain", "Tablespoon", "Yard"});
  ASSERT_TRUE(help::ShowUnitPages(s, units->units, [&](int page) {
    breaks.push_back(page);
    // The screen has to be copied inside the callback, because the next page is drawn over it as
    // soon as the callback returns true.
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
  // The cursor's row at a break depends on the page: 8 here, under the footing about the cups, but
  // 5 on the second page, which has no footing.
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
  // False from the callback ends the listing and comes back as the function's own result. Row 1
  // still shows the first heading, which the second page would have replaced.
  EXPECT_FALSE(help::ShowUnitPages(s, units->units, [](int) { return false; }));
  EXPECT_TRUE(s.RowText(1).starts_with("Page 1 of 3."));
  EXPECT_EQ(s.Row(), 8);  // where the ring's prompt stands
}

TEST(PrefixList, WrapsByLengthAndClosesWithABrightA) {
  Screen s;
  // From column 1, items of 4 letters and ", " take 6 columns each.
  std::vector<std::string> names(12, "Abcd");
  // Twelve items of 6 columns fill 72, so Wxyz starts in column 73 and its comma stands in 77. The
  // cursor is then on 79, where "a." would reach column 80, and the expected rows put it on the
  // next row instead.
  names.push_back("Wxyz");
  names.push_back("a");
  // The temporary tables live until the end of this statement, which covers the whole drawing.
  // Nothing may keep a reference to them after it.
  help::ShowPrefixPage(s, WithPrefixes(names)->units);
  EXPECT_ROWS(s, 2, R"(
    |Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Abcd, Wxyz,   |
    |a.                                                                              |
    | ══════════════════════════════════════════════════════════════════════════     |
  )");
  // Within Wxyz only the capital is checked as bright, with the x beside it in 14. In the closing
  // item both the a and its full stop are bright.
  EXPECT_EQ(s.At(2, 73).foreground, 15);  // W
  EXPECT_EQ(s.At(2, 74).foreground, 14);
  EXPECT_EQ(s.At(3, 1).foreground, 15);
  EXPECT_EQ(s.At(3, 2).foreground, 15);
}

}  // namespace
