// "Did you mean": the names offered for a term that names no unit.
#include "parse/suggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace {

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  return units;
}

// Insertions, deletions, substitutions and a swap of neighbours count one
// each; past the most allowed the count stops at most + 1.
TEST(EditDistance, CountsEditsUpToTheMost) {
  struct Case {
    const char* a;
    const char* b;
    int most;
    int edits;
  };
  const Case cases[] = {
      {"METRE", "METRE", 2, 0}, {"METR", "METRE", 2, 1},   {"METRES", "METRE", 2, 1},
      {"MTERE", "METRE", 2, 1}, {"MEETR", "METRE", 2, 2},  {"FOOT", "FEET", 2, 2},
      {"", "ABC", 5, 3},        {"ABC", "", 5, 3},         {"KILOGRAM", "GRAM", 2, 3},
      {"ABCDEF", "FEDCBA", 2, 3}, {"GALON", "GALLON", 1, 1}, {"HOUER", "HOUR", 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse::EditDistance(c.a, c.b, c.most), c.edits) << c.a << " " << c.b;
}

// What a user who mistyped a unit meant, closest first: prefixes kept in
// front, the case of the typing kept, a unit offered once (its name or its
// plural, whichever is closer), and no guess for a short or a far term.
TEST(UnitSuggester, OffersWhatWasMeant) {
  const parse::UnitSuggester suggest(Units());
  struct Case {
    const char* term;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"METRS", {"METRE"}},
      {"KILOMETRS", {"KILOMETRE"}},
      {"metrs", {"metre"}},
      {"GALONS", {"GALLONS"}},
      {"HOUER", {"HOUR"}},
      {"TABLESPONS", {"TABLESPOONS"}},
      {"SECONDE", {"SECOND"}},
      {"NEWTONN", {"NEWTON"}},
      {"QX", {}},          // two letters: anything is close
      {"XYZZYQ", {}},      // nothing within two edits
      {"M3TRE", {}},       // not a word
  };
  for (const Case& c : cases) EXPECT_EQ(suggest(c.term), c.names) << c.term;
  // Never more than three, and never the term itself.
  for (const char* term : {"MILE", "FEETS", "POUNDE", "GRAMMES"}) {
    std::vector<std::string> names = suggest(term);
    EXPECT_LE(names.size(), 3u) << term;
    for (const std::string& n : names) EXPECT_NE(n, term);
  }
}

}  // namespace
