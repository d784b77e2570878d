#pragma once
// The one-key questions that settle the nine ambiguous unit names.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace parse {

// The name is one of the questions' names in capitals.
bool IsAmbiguousUnitName(std::string_view upper);
// The nine names, in capitals.
std::vector<std::string_view> AmbiguousUnitNames();

// Writes the question for the name at the cursor, waits for one key (not
// echoed) and returns the catalogue name of the chosen unit; a key the
// question does not list chooses its default. Afterwards the colours are
// yellow on blue and the cursor is at column 1 of the question's row.
std::string AmbiguousUnitQuestion(std::string_view name, console::Console& console);

}  // namespace parse
