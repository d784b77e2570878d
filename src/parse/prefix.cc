#include "parse/prefix.h"
#include "base/text_case.h"

namespace parse {
namespace {

bool BeginsWith(std::string_view term, std::string_view name) {
  return term.size() >= name.size() && base::SameLettersInAnyCase(term.substr(0, name.size()), name);
}

}  // namespace

// The table holds pairs, a long form and then its short form. All long
// forms go first so that the short "mi" (milli) cannot hide "Micro".
std::optional<int> MatchPrefix(std::string_view term, const catalogue::UnitCatalogue& units) {
  auto matches = [&](int row) {
    const catalogue::Prefix& prefix = units.PrefixTable[static_cast<std::size_t>(row)];
    return BeginsWith(term, prefix.PrefixName.substr(0, static_cast<std::size_t>(prefix.PrefixLength)));
  };
  // Indexed, only the rows with the term's first letter can match.
  if (units.PrefixRowsByLetter != nullptr) {
    if (term.empty()) return std::nullopt;
    for (int row : units.PrefixRowsByLetter->RowsFor(term[0]))
      if (matches(row)) return row;
    return std::nullopt;
  }
  for (int first : {0, 1})
    for (int row = first; row <= units.HighestPrefix; row += 2)
      if (matches(row)) return row;
  return std::nullopt;
}

std::string_view PrefixDisplayName(int row, const catalogue::UnitCatalogue& units) {
  return units.PrefixTable[static_cast<std::size_t>(row - row % 2)].PrefixName;
}

}  // namespace parse
