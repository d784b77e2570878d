#pragma once
// The user's own units, from a file of records in the catalogue's own text
// format (NAME,FACTOR and seven exponents) or of definitions
// (NAME = NUMBER UNIT-TEXT) read by the unit parser. Read into rows added
// to the catalogue; nothing is printed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "parse/state.h"

namespace parse {

struct UserUnitProblem {
  int line = 0;
  std::string what;
};

// Adds the units of the text to `added`, which the catalogue's rows must
// already include (a definition may use any unit added before it, and the
// user's units in any order). A name the catalogue already reads (one of
// its names, a listed spelling, a plural of one) is refused and the
// catalogue's unit stays. Returns the lines not taken, and why.
std::vector<UserUnitProblem> AddUserUnits(std::string_view text,
                                          const catalogue::UnitCatalogue& units,
                                          catalogue::ExtraUnits& added,
                                          const ReadingRules& rules);

// What the parser already reads a name as, with no prefix peeled: a
// catalogue name, a listed spelling, a plural or an everyday form of one.
// Nothing when the name is free.
std::optional<std::string> NameTaken(std::string_view name, const catalogue::UnitCatalogue& units,
                                     const ReadingRules& rules);

// The name a unit is shown by: its parts between underscores, each begun
// with a capital (furlong_per_fortnight is FurlongPerFortnight), as the
// catalogue writes its names; the parser drops underscores as it reads.
std::string UserUnitName(std::string_view written);

}  // namespace parse
