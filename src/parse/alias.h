#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "parse/state.h"

namespace parse {

// Rewrites an alternative spelling of one unit term (its plural ending
// already taken off) into a form the catalogue lookup finds, and may set
// PluralEnding, PluralFixed and MoneyFlag. An ambiguous name is settled by
// a one-key question on the console. A term no rule places comes back as
// the rules left it, for the caller to refuse. Returns whether a question
// was asked.
bool ResolveUnitAlias(std::string& term, Conversion& conversion,
                      const catalogue::UnitCatalogue& units, console::Console& console);

// The fixed spellings of the alias tables that stand for a whole term, as
// the tables write them, and the ambiguous names: what completion offers
// beside the catalogue names.
std::vector<std::string_view> AlternativeSpellings();

}  // namespace parse
