#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace parse {

// The prefix row that begins the term: long forms first, then short forms,
// each in table order; letters compared without case.
std::optional<int> MatchPrefix(std::string_view term, const catalogue::UnitCatalogue& units);

// The long form of the row's pair ("Kilo" for both Kilo and k).
std::string_view PrefixDisplayName(int row, const catalogue::UnitCatalogue& units);

}  // namespace parse
