#pragma once
// Completion of a unit word being typed: the names the unit parser accepts,
// behind any metric prefixes.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace parse {

class UnitWordCompleter {
 public:
  explicit UnitWordCompleter(const catalogue::UnitCatalogue& units);

  // The completions of the word typed so far (the text back to the last
  // blank), each the whole word as it will stand: what was typed, then the
  // rest of the name in the case being typed in. Nothing for no match.
  std::vector<std::string> operator()(std::string_view word) const;

  // The names offered: unit names and their plurals, the long prefix names,
  // PER, and the alias spellings and ambiguous names, in their own spelling.
  const std::vector<std::string>& names() const { return names_; }

 private:
  // Upper-cased, as the parser compares.
  static std::string WithoutUnderscores(std::string_view text);
  // The length of the prefix the parser would peel off the front, or 0.
  std::size_t PrefixLengthAt(std::string_view text) const;
  bool IsPrefixChain(std::string_view text) const;

  const catalogue::UnitCatalogue& units_;
  std::vector<std::string> names_;
  std::vector<std::string> upper_names_;
};

// The plural the parser takes back to the unit name, or nothing for names
// that have no plural of their own (Hertz, Gauss, Foot ...).
std::string PluralName(std::string_view name);

}  // namespace parse
