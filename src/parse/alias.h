#pragma once
#include <string>

#include "parse/state.h"

namespace parse {

// Rewrites alternative spellings of a unit term into catalogue names and
// may set PluralEnding, PluralFixed and MoneyFlag. The alias tables are not
// built yet: for now every term is left as it stands.
void ResolveUnitAlias(std::string& term, Conversion& conversion);

}  // namespace parse
