#pragma once
// "Did you mean": the catalogue names and listed spellings closest to a term
// that names no unit.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace parse {

class UnitSuggester {
 public:
  // The names are gathered here, once: a run that refuses no term never
  // pays for them.
  explicit UnitSuggester(const catalogue::UnitCatalogue& units);

  // Up to three names, closest first, within two edits of the term (one for
  // a term of six letters or fewer, none for one of two), each with the
  // term's metric prefixes in front where peeling them came closer. In
  // small letters for a term typed in small letters, else in capitals.
  std::vector<std::string> operator()(std::string_view term) const;

 private:
  const catalogue::UnitCatalogue& units_;
  // Capitals, without underscores, each once; a unit's name and its plural
  // share a group, so that only the closer of the two is offered.
  struct Name {
    std::string text;
    int group;
  };
  std::vector<Name> names_;
};

// The edits (insertions, deletions, substitutions and swaps of two
// neighbours) between two texts, or most + 1 when there are more than most.
int EditDistance(std::string_view a, std::string_view b, int most);

}  // namespace parse
