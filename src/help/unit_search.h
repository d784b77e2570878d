#pragma once
// The search of the catalogue: every unit whose name, listed spellings or
// definition holds a word, for the shell's --search and the help page of
// ?? WORD alike.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace help {

struct FoundUnit {
  int unit = 0;                        // its catalogue row
  std::vector<std::string> spellings;  // the listed spellings read as it
};

// In catalogue order; the word is compared in any case, underscores left
// out. A word without a letter or digit finds nothing.
std::vector<FoundUnit> SearchUnits(std::string_view word, const catalogue::UnitCatalogue& units);

// One line a unit: its name, one of it in the base quantities of the
// factors (metre, kilogram, second, radian, steradian, coulomb, US dollar),
// its dimensions, and its listed spellings:
// "UsGallon = .003785411784 Metre^3  (DISTANCE^3)  also Gal, UsGal".
std::vector<std::string> SearchLines(const std::vector<FoundUnit>& found,
                                     const catalogue::UnitCatalogue& units);

// The one row for a word that finds nothing.
std::string NothingFound(std::string_view word);

}  // namespace help
