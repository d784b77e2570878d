#pragma once
#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "parse/state.h"

namespace parse {

// Rewrites an alternative spelling of one unit term (its plural ending
// already taken off) into a form the catalogue lookup finds, and may set
// PluralEnding, PluralFixed and MoneyFlag. An ambiguous name is settled by
// a one-key question on the console. A term no rule places comes back as
// the rules left it, for the caller to refuse.
void ResolveUnitAlias(std::string& term, Conversion& conversion,
                      const catalogue::UnitCatalogue& units, console::Console& console);

}  // namespace parse
