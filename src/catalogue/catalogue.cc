/*
 * Builds the unit catalogue from the built-in tables and the chosen exchange rate, and finds units
 * in it by name. Extra units share one numbering with the built-in ones, following after them.
 */
#include "catalogue/catalogue.h"


#include "catalogue/record_reader.h"
#include "base/text_case.h"

namespace catalogue {

// Built-in names are tried first, so they win over an extra unit of the same name. Without a name
// index the rows are scanned up to and including HighestUnit, and the first match counts.
std::optional<int> UnitCatalogue::FindUnit(std::string_view name) const {
  if (UnitNames != nullptr) {
    if (std::optional<int> u = UnitNames->Find(name)) return u;
  } else {
    for (int u = 0; u <= HighestUnit; ++u)
      if (base::SameLettersInAnyCase(UnitTable[static_cast<std::size_t>(u)].UnitName, name))
        return u;
  }
  return FindExtraUnit(name);
}

std::optional<int> UnitCatalogue::FindExtraUnit(std::string_view name) const {
  const ExtraUnits* extra = UnitTable.Extra();
  if (extra == nullptr) return std::nullopt;
  std::optional<std::size_t> row = extra->Find(name);
  if (!row) return std::nullopt;
  return static_cast<int>(UnitTable.BuiltIn() + *row);
}

UnitCatalogue LoadCatalogue(double exchange_rate, bool rate_from_file) {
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
  for (std::size_t r = 0; r < kRateRows; ++r) {
    const double per_rate = records::kRateRowNames[r].PerRate;
    int16_t tens = 0;
    // Counts the tens in the row's multiple: 1 gives 0, 100 gives 2. With a rate of 1.344 and a
    // multiple of 100, the row gets about 134.4 as its value and 1.344 with 2 tens as its exact
    // factor.
    for (double p = per_rate; p >= 10; p /= 10) ++tens;
    units.UnitTable.SetRated(static_cast<std::size_t>(tables.RateRowIndex[r]),
                             exchange_rate * per_rate, ExactFactor{exchange_rate, 0, tens},
                             rate_from_file);
  }
  // These are pointers into the built-in tables, not copies, so the tables must outlive the
  // catalogue.
  units.UnitNames = &tables.UnitNames;
  units.PrefixRowsByLetter = &tables.PrefixLetters;
  units.NamesEndingInS = &tables.EndingInS;
  return units;
}

}  // namespace catalogue
