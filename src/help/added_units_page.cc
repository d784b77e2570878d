/*
 * Fills one screen with the names added at run time, currencies first and then the user's own
 * units, under a heading for each kind that has names. The names are gathered by kind, then set
 * out four to a row within a shared budget of 17 rows. HasAddedUnits has to be true before the
 * page is shown, because the page reads the extra units without a check of its own.
 */
#include "help/added_units_page.h"

#include <string>
#include <vector>

#include "base/cp437.h"

namespace help {
namespace {

constexpr int kColumnWidth = 20;
constexpr int kColumns = 4;
constexpr int kListRows = 17;  // below the heading, above the footing

// The names of one kind, in the order they were added.
std::vector<std::string_view> NamesOf(const catalogue::ExtraUnits& added, catalogue::ExtraKind kind) {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < added.size(); ++i)
    if (added.KindOf(i) == kind) names.push_back(added[i].UnitName);
  return names;
}

// Writes the names in columns, row by row; returns the rows written. Names
// past the rows given are counted on a last row instead.
int WriteColumns(console::Screen& screen, const std::vector<std::string_view>& names, int rows) {
  int written = 0;
  std::size_t i = 0;
  const std::size_t room = static_cast<std::size_t>(rows) * kColumns;
  const bool more = names.size() > room;
  // The count row takes the place of a full row of names: 8 rows have room for 32, so 33 names
  // show 28 on seven rows and the eighth row counts the other 5.
  const std::size_t shown = more ? room - kColumns : names.size();
  while (i < shown) {
    std::string row;
    for (int c = 0; c < kColumns && i < shown; ++c, ++i) {
      // Cutting at 19 characters leaves at least one blank between neighbouring columns.
      std::string name(names[i].substr(0, kColumnWidth - 1));
      name.resize(kColumnWidth, ' ');
      row += name;
    }
    screen.WriteLine(row);
    ++written;
  }
  if (more) {
    screen.WriteLine("... and " + std::to_string(names.size() - shown) +
                     " more, which Tab completes at the prompts");
    ++written;
  }
  return written;
}

}  // namespace

bool HasAddedUnits(const catalogue::UnitCatalogue& units) {
  return units.UnitTable.Extra() != nullptr && !units.UnitTable.Extra()->empty();
}

void ShowAddedUnitsPage(console::Screen& screen, const catalogue::UnitCatalogue& units) {
  screen.SetColour(console::kYellow);
  screen.Clear();
  const catalogue::ExtraUnits& added = *units.UnitTable.Extra();
  const std::vector<std::string_view> currencies = NamesOf(added, catalogue::ExtraKind::Currency);
  const std::vector<std::string_view> own = NamesOf(added, catalogue::ExtraKind::UserUnit);
  int rows_left = kListRows;
  screen.WriteLine("YOUR OWN UNITS AND CURRENCIES, read at start-up (Subject 2 of 5)");
  if (!currencies.empty()) {
    screen.SetColour(console::kBrightWhite);
    screen.WriteLine("Currencies of the rates file (codes in any case), money like US$:");
    screen.SetColour(console::kYellow);
    // With both kinds present the currencies get at most 17 / 2 = 8 rows. Rows they do not use go
    // to the user's units: 3 currencies fill one row and leave 16.
    const int room = own.empty() ? rows_left : rows_left / 2;
    rows_left -= WriteColumns(screen, currencies, room);
  }
  if (!own.empty()) {
    screen.SetColour(console::kBrightWhite);
    screen.WriteLine("Units of the units file (with prefixes, plurals and powers):");
    screen.SetColour(console::kYellow);
    WriteColumns(screen, own, rows_left);
  }
  screen.LineEnd();
}

}  // namespace help
