// The search of the catalogue: what a word finds, and its pages on the
// full screen.
#include "help/unit_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "help/search_page.h"
#include "support/harness.h"
#include "support/screen_rows.h"

namespace {

using testing_dialogue::Harness;

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  return units;
}

std::vector<std::string> Names(std::string_view word) {
  std::vector<std::string> names;
  for (const help::FoundUnit& f : help::SearchUnits(word, Units()))
    names.emplace_back(Units().UnitTable[f.unit].UnitName);
  return names;
}

bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A word is found in a unit's name in any case and with underscores, in a
// spelling that reads as the unit (GAL is the US gallon), and in its
// definition (the metre is defined by wavelengths); a word without a letter
// or digit finds nothing.
TEST(SearchUnits, FindsNamesSpellingsAndDefinitions) {
  const std::vector<std::string> gallons = Names("gal_lon");
  for (const char* name : {"Gallon", "UsGallon", "UkGallon", "CanGallon", "ImperialGallon"})
    EXPECT_TRUE(Has(gallons, name)) << name;
  EXPECT_FALSE(Has(gallons, "Litre"));
  EXPECT_TRUE(Has(Names("GalUS"), "UsGallon"));
  EXPECT_TRUE(Has(Names("wavelength"), "Metre"));
  EXPECT_TRUE(Names("zzzq").empty());
  EXPECT_TRUE(Names("$").empty());
  EXPECT_TRUE(Names("  ").empty());
}

// Each line gives one of the unit in the base quantities, by its legal
// definition: a US gallon is 231 cubic inches of 0.0254 m, a foot 0.3048 m.
TEST(SearchUnits, LinesGiveTheValueInBaseQuantities) {
  struct Case {
    const char* word;
    const char* begins;  // the line's name and " = "
    double value;
    const char* rest;    // what follows the number
  };
  const Case cases[] = {
      {"usgallon", "UsGallon = ", 231 * std::pow(0.0254, 3), " Metre^3  (DISTANCE^3)  also Gal"},
      {"footpound", "FootPoundForce = ", 0.3048 * 0.45359237 * 9.80665,
       " Metre^2 KiloGram PER Second^2  (DISTANCE^2 MASS PER TIME^2)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = help::SearchLines(help::SearchUnits(c.word, Units()), Units());
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(c.begins); });
    ASSERT_NE(line, lines.end()) << c.word;
    const std::string after = line->substr(std::string(c.begins).size());
    std::size_t used = 0;
    const double value = std::stod(after.starts_with('.') ? "0" + after : after, &used);
    EXPECT_NEAR(value, c.value, c.value * 1e-6) << *line;
    EXPECT_TRUE(after.substr(used - (after.starts_with('.') ? 1 : 0)).starts_with(c.rest)) << *line;
  }
}

// ?? WORD on the full screen: its pages, Enter to the next, any other key
// back to CONVERT WHAT?; under --strict the text is the rules' own, refused,
// and the description page does not offer it.
TEST(SearchPage, PagesOnTheFullScreen) {
  Harness h;
  h.Type("?? e\r");
  EXPECT_TRUE(h.screen().RowText(1).starts_with("UNITS WHOSE NAME, SPELLINGS OR DEFINITION HOLD `e'  (Page 1 of "));
  EXPECT_TRUE(h.screen().RowText(24).starts_with("PRESS ENTER FOR PAGE 2, or ANY OTHER KEY"));
  h.Type("\r");
  EXPECT_TRUE(h.screen().RowText(1).find("(Page 2 of ") != std::string::npos);
  h.Type("x");
  EXPECT_ROW(h.screen(), 23, "┌CONVERT WHAT? ┐");
  EXPECT_ROW(h.screen(), 24, "");
  h.Type("? 1\r");
  EXPECT_ROW(h.screen(), 23, std::string(help::kSearchOffer));

  Harness strict = Harness::Strict();
  strict.Type("?? gallon\r");
  EXPECT_EQ(strict.screen().RowText(1).find("UNITS WHOSE NAME"), std::string::npos);
  strict.Type("? 1\r");
  EXPECT_ROW(strict.screen(), 23, "");
}

}  // namespace
