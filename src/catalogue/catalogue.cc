#include "catalogue/catalogue.h"

#include <algorithm>

#include "catalogue/record_reader.h"
#include "console/text_case.h"

namespace catalogue {

std::optional<int> UnitCatalogue::FindUnit(std::string_view name) const {
  if (UnitNames != nullptr) return UnitNames->Find(name);
  auto same = [](char a, char b) { return console::UpperCase(a) == console::UpperCase(b); };
  for (int u = 0; u <= HighestUnit; ++u) {
    std::string_view unit_name = UnitTable[static_cast<std::size_t>(u)].UnitName;
    if (unit_name.size() == name.size() &&
        std::equal(unit_name.begin(), unit_name.end(), name.begin(), same))
      return u;
  }
  return std::nullopt;
}

UnitCatalogue BuiltInCatalogue(double exchange_rate) {
  const records::CatalogueTables& tables = records::BuiltInTables();
  UnitCatalogue units;
  units.HighestDimension = kHighestDimension;
  units.HighestPrefix = kHighestPrefix;
  units.HighestUnit = kHighestUnit;
  units.PrefixTable = tables.Prefixes;
  units.DimensionNames = tables.DimensionNames;
  units.UnitTable = UnitRows(tables.Units);
  // The chosen rate replaces the default one the text carries, so that the
  // US dollar stays the base currency.
  for (std::size_t r = 0; r < kRateRows; ++r)
    units.UnitTable.SetRated(static_cast<std::size_t>(tables.RateRowIndex[r]),
                             exchange_rate * records::kRateRowNames[r].PerRate);
  units.UnitNames = &tables.UnitNames;
  units.PrefixRowsByLetter = &tables.PrefixLetters;
  return units;
}

UnitCatalogue LoadCatalogue(console::Screen& screen, double exchange_rate,
                            const std::function<void()>& present) {
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Write("Prodigious initial preparations in RAM ");
  // The row where the notice begins; should the line end scroll the text
  // area, the row follows the notice so that the next output covers it.
  int row = screen.Row();
  long scrolls = screen.ScrollCount();
  screen.SetColour(console::kBlinkYellow);
  screen.Write("\x04 \x04 \x04");
  screen.SetColour(console::kYellow);
  screen.WriteLine(" therefore please bear with us.");
  row -= static_cast<int>(screen.ScrollCount() - scrolls);
  screen.ShowCursor(false);
  screen.Locate(row < 1 ? 1 : row, 1);
  if (present) present();
  return BuiltInCatalogue(exchange_rate);
}

}  // namespace catalogue
