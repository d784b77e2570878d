#pragma once
// The unit catalogue: metric prefixes, dimension names and units, loaded
// once from the built-in catalogue text and read-only afterwards.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/dimension_vector.h"
#include "catalogue/name_index.h"

namespace catalogue {

struct Prefix {
  std::string PrefixName;
  double PrefixValue = 0;
  int16_t PrefixLength = 0;
};

struct Unit {
  std::string UnitName;
  double UnitFactor = 0;
  DimensionVector UnitExponents;
};

struct UnitCatalogue {
  int HighestDimension = -1;
  int HighestPrefix = -1;
  int HighestUnit = -1;
  std::vector<Prefix> PrefixTable;
  std::vector<std::string> DimensionNames;
  std::vector<Unit> UnitTable;

  // The first row whose name equals this one, a to z compared without case.
  std::optional<int> FindUnit(std::string_view name) const;
  // The rows by name, so that FindUnit looks up instead of scanning. Built
  // by IndexUnitNames; a table without it is scanned.
  NameIndex UnitNames;
  // Prefix rows by the capital their name begins with, in table order, so
  // that a prefix match looks at a few rows; empty until IndexUnitNames.
  std::vector<std::vector<int>> PrefixRowsByLetter;
  void IndexUnitNames();
};

// The built-in catalogue text, in its documented record format.
extern const std::string_view CatalogueText;

// Fills the tables from the text and sets the three currency rows from the
// rate; no screen output.
UnitCatalogue ParseCatalogue(std::string_view text, double exchange_rate);

// Loads CatalogueText with the currency rows set from the rate.
UnitCatalogue LoadCatalogue(double exchange_rate);

}  // namespace catalogue
