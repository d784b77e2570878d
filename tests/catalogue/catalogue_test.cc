#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/screen.h"
#include "support/screen_rows.h"

namespace {

using catalogue::ParseCatalogue;
using catalogue::UnitCatalogue;

const UnitCatalogue& Default() {
  static const UnitCatalogue units = ParseCatalogue(catalogue::CatalogueText, 1.344);
  return units;
}

double Factor(const UnitCatalogue& units, const char* name) {
  std::optional<int> u = units.FindUnit(name);
  EXPECT_TRUE(u.has_value()) << name;
  return u ? units.UnitTable[*u].UnitFactor : 0;
}

TEST(CatalogueText, HoldsOneRecordPerLineAndTheHeaderMatchesTheTables) {
  std::string_view text = catalogue::CatalogueText;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 32 + 1 + 301);
  EXPECT_TRUE(text.starts_with("6, 31, 300\nExa,1D18,3\n"));
  const UnitCatalogue& units = Default();
  EXPECT_EQ(units.HighestDimension, 6);
  EXPECT_EQ(units.HighestPrefix, 31);
  EXPECT_EQ(units.HighestUnit, 300);
  EXPECT_EQ(units.PrefixTable.size(), 32u);
  EXPECT_EQ(units.UnitTable.size(), 301u);
  EXPECT_EQ(units.DimensionNames,
            (std::vector<std::string>{"DISTANCE", "MASS", "TIME", "ANGLE", "SOLIDANGLE",
                                      "QUANTITY", "CURRENCY"}));
  EXPECT_EQ(units.UnitTable.front().UnitName, "Acre");
  EXPECT_EQ(units.UnitTable.back().UnitName, "Yard");
}

TEST(CatalogueText, AHeaderThatDisagreesWithTheTablesIsRefused) {
  std::string text(catalogue::CatalogueText);
  text.replace(0, 10, "6, 31, 299");
  EXPECT_THROW(ParseCatalogue(text, 1.344), std::logic_error);
  text.replace(0, 10, "6, 31, 301");
  EXPECT_THROW(ParseCatalogue(text, 1.344), std::logic_error);
}

TEST(FindUnit, MatchesWholeNamesWithoutRegardToCaseOnly) {
  const UnitCatalogue& units = Default();
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  for (Case c : {Case{"METRE", 146}, Case{"metre", 146}, Case{"MeTrE", 146},
                 Case{"Metres", std::nullopt}, Case{"KiloMetre", std::nullopt},
                 Case{" Metre", std::nullopt}, Case{"Metre ", std::nullopt},
                 Case{"", std::nullopt}, Case{"USDRYPECK", 274}, Case{"UKKNOT", 250},
                 Case{"GUNTER'SCHAIN", 100}, Case{"carbon12faraday", 36}}) {
    EXPECT_EQ(units.FindUnit(c.name), c.index) << c.name;
  }
  EXPECT_EQ(units.UnitTable[284].UnitName, "UsDryPeck");
  EXPECT_EQ(units.UnitTable[250].UnitName, "UKKnot");
  EXPECT_EQ(units.UnitTable[100].UnitName, "Gunter'sChain");
}

TEST(CurrencyRows, TakeTheirFactorsFromTheRate) {
  UnitCatalogue units = ParseCatalogue(catalogue::CatalogueText, 1.5);
  EXPECT_EQ(Factor(units, "CanDollar"), 1.5);
  EXPECT_EQ(Factor(units, "CanCent"), 150);
  EXPECT_EQ(Factor(units, "OtherCurrency"), 1.5);
  EXPECT_EQ(Factor(units, "UsDollar"), 1.0);
  EXPECT_EQ(Factor(units, "UsCent"), 100.0);
  EXPECT_EQ(Factor(units, "Cent"), 100);
}

TEST(CurrencyRows, TheDefaultRateGivesTheValuesWrittenInTheText) {
  EXPECT_EQ(Factor(Default(), "CanCent"), 134.4);
  EXPECT_EQ(Factor(Default(), "CanDollar"), 1.344);
  EXPECT_EQ(Factor(Default(), "OtherCurrency"), 1.344);
}

TEST(UnitTable, GroupsByDimensions) {
  using E = std::array<int16_t, catalogue::kDimensions>;
  std::map<E, int> counts;
  for (const catalogue::Unit& unit : Default().UnitTable) ++counts[unit.UnitExponents.Exponents];
  int distance3 = counts[E{3, 0, 0, 0, 0, 0, 0}];
  int distance = counts[E{1, 0, 0, 0, 0, 0, 0}];
  int mass = counts[E{0, 1, 0, 0, 0, 0, 0}];
  int time = counts[E{0, 0, 1, 0, 0, 0, 0}];
  int distance2 = counts[E{2, 0, 0, 0, 0, 0, 0}];
  EXPECT_EQ(distance3, 73);
  EXPECT_EQ(distance, 45);
  EXPECT_EQ(mass, 32);
  EXPECT_EQ(time, 28);
  EXPECT_EQ(distance2, 20);
  EXPECT_EQ(301 - distance3 - distance - mass - time - distance2, 103);
  EXPECT_EQ(counts.size(), 31u);
}

TEST(PrefixTable, LengthsAgreeAndEachLongFormIsFollowedByItsShortForm) {
  const UnitCatalogue& units = Default();
  for (int p = 0; p <= units.HighestPrefix; ++p) {
    const catalogue::Prefix& prefix = units.PrefixTable[p];
    EXPECT_EQ(prefix.PrefixLength, static_cast<int>(prefix.PrefixName.size())) << p;
    if (p % 2 == 1) {
      EXPECT_EQ(prefix.PrefixValue, units.PrefixTable[p - 1].PrefixValue) << p;
    }
  }
  EXPECT_EQ(units.PrefixTable[16].PrefixName, "Deci");
  EXPECT_EQ(units.PrefixTable[16].PrefixValue, 0.1);
  EXPECT_EQ(units.PrefixTable[21].PrefixName, "mi");
  EXPECT_EQ(units.PrefixTable[31].PrefixValue, 1e-18);
}

TEST(UnitTable, FactorsAreTheDoublesNearestTheWrittenDecimals) {
  const UnitCatalogue& units = Default();
  struct Case {
    const char* name;
    double factor;
  };
  for (Case c : {
           Case{"Foot", 3.2808398950131233595800525},
           Case{"UsCup", 4237.288135593220338983050847457627118644},   // 40 digits
           Case{"UkTeaspoon", 281690.1408450704225352112676056338028169},
           Case{"AmpereHour", .277777777777777777777778e-3},           // leading point
           Case{"Hectare", 1.e-4},                                      // point before D
           Case{"GammaMass", 1000000000.},                              // trailing point
           Case{"UnifiedAtomicMass", 6.02250006022500060225001e+26},    // signed exponent
           Case{"Fathom", 0.54680664916885389326334},
           Case{"Hertz", .1591549255425511834282799},
           Case{"CubicCentiMetre", 1.0e6},
           Case{"FootPoundal", 2.37303604570562345e1},
           Case{"Stilb", 1e-4},
       }) {
    EXPECT_EQ(Factor(units, c.name), c.factor) << c.name;
  }
  EXPECT_EQ(units.UnitTable[5].UnitExponents, (catalogue::DimensionVector{{1, 0, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(units.UnitTable[69].UnitExponents,
            (catalogue::DimensionVector{{2, 1, -2, 0, 0, -1, 0}}));
}

}  // namespace
