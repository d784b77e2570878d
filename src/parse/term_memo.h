#pragma once
// What analysing one unit term gave, remembered for the run: a batch that
// converts a column of figures repeats its spellings, and the spelling rules
// need not walk again for a term analysed before.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace parse {

// The term's unit and what the analysis left for its display.
struct TermAnalysis {
  int row = 0;
  double prefix_factor = 1;  // of the prefixes peeled in front of the unit
  std::string PrefixDisplay;
  std::string UnitDisplay;
  std::string SingularDisplay;
  std::string PluralSuffix;
  std::string PluralEnding;
  int PluralFixed = 0;
  int MoneyFlag = 0;
};

// Everything the analysis of a term reads: the term as typed and the state
// it starts from. The memo keys on the whole struct (taken apart member by
// member, so that a member added here and left out of the key does not
// compile).
struct TermInputs {
  std::string_view term;
  bool plural_number;  // the typed number exceeds 1
  std::string_view PluralEnding;
  std::string_view PrefixDisplay;
  int PluralFixed;
  int MoneyFlag;
  bool Mends;
};

// A fixed number of places: a state may stand in any of the few places
// from the one it hashes to, and a new analysis takes the free one or, all
// taken, each in turn. Memory stays the same however many distinct terms a
// run meets, and a kept place reuses its strings' room.
class TermMemo {
 public:
  static constexpr std::size_t kPlaces = 256;
  static constexpr std::size_t kWays = 4;

  TermMemo() : places_(kPlaces) {}

  // The analysis of this state, if kept. Analyses are of one catalogue:
  // another one empties the memo.
  const TermAnalysis* Find(const catalogue::UnitCatalogue& units, const TermInputs& inputs);
  // Keeps the analysis of the state last looked for.
  void KeepLast(const TermAnalysis& analysis);

 private:
  struct Place {
    bool used = false;
    std::size_t hash = 0;
    std::string key;
    TermAnalysis analysis;
  };

  // The place is of the state last looked for.
  bool HoldsLast(const Place& place) const { return place.hash == hash_ && place.key == key_; }

  const catalogue::UnitCatalogue* units_ = nullptr;
  std::string key_;  // of the state last looked for, built in place
  std::size_t hash_ = 0;
  std::size_t turn_ = 0;  // which place of a full group goes next
  std::vector<Place> places_;
};

}  // namespace parse
