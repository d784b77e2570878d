// The catalogue's factors against the units' definitions, and the exact
// form in which conversions multiply them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/record_reader.h"
#include "support/reference_units.h"

namespace {

using catalogue::ExactFactor;

const catalogue::UnitCatalogue& Default() {
  static const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  return units;
}

// Every row is either defined, and agrees with its definition to 1e-12, or
// is named as having no outside definition.
TEST(Definitions, EveryCatalogueFactorAgreesWithItsDefinition) {
  const catalogue::UnitCatalogue& units = Default();
  for (const catalogue::Unit& row : units.UnitTable) {
    SCOPED_TRACE(std::string(row.UnitName));
    const auto definition = std::find_if(
        std::begin(reference::kDefinitions), std::end(reference::kDefinitions),
        [&](const reference::Definition& d) { return d.unit == row.UnitName; });
    if (definition == std::end(reference::kDefinitions)) {
      EXPECT_NE(std::find(std::begin(reference::kUndefined), std::end(reference::kUndefined),
                          row.UnitName),
                std::end(reference::kUndefined))
          << "a row without a definition";
      continue;
    }
    const long double one = 1 / static_cast<long double>(row.UnitFactor);
    EXPECT_LE(std::fabs(one / definition->base - 1), 1e-12L)
        << "one is " << static_cast<double>(one) << ", by " << definition->source << " "
        << static_cast<double>(definition->base);
  }
  // Each definition names a row, once.
  for (const reference::Definition& d : reference::kDefinitions) {
    EXPECT_TRUE(units.FindUnit(d.unit).has_value()) << d.unit;
    EXPECT_EQ(std::count_if(std::begin(reference::kDefinitions), std::end(reference::kDefinitions),
                            [&](const reference::Definition& e) { return e.unit == d.unit; }),
              1)
        << d.unit;
  }
}

// The exact form is the written decimal: its digits as a double-double in
// [1, 10), its power of ten apart.
TEST(ExactFactors, KeepTheWrittenDigitsAndTheirPowerOfTenApart) {
  struct Case {
    const char* text;
    double high, low;
    int power;
  };
  for (Case c : {
           Case{"1D18", 1, 0, 18},
           Case{".1", 1, 0, -1},
           Case{"1000000000.", 1, 0, 9},
           Case{"1.0D-3", 1, 0, -3},
           Case{"0.01", 1, 0, -2},
           // 2.31 is 2.310000000000000053290705... as a double.
           Case{"231", 2.31, -5.3290705182007513940334320068359375e-17, 2},
           // 1.1 is 1.100000000000000088817841970012523... as a double.
           Case{"1.1", 1.1, -8.8817841970012523e-17, 0},
           Case{"11D-1", 1.1, -8.8817841970012523e-17, 0},
           Case{"-2.5D+3", -2.5, 0, 3},
       }) {
    SCOPED_TRACE(c.text);
    const ExactFactor f = catalogue::records::ReadExactReal(c.text);
    EXPECT_EQ(f.High, c.high);
    EXPECT_EQ(f.Power, c.power);
    EXPECT_DOUBLE_EQ(f.Low, c.low);
  }
}

// The exact form and the double the rest of the program reads are the same
// number.
TEST(ExactFactors, AgreeWithTheFactorsOfEveryRow) {
  const catalogue::UnitCatalogue& units = Default();
  auto value = [](const ExactFactor& f) {
    return (static_cast<long double>(f.High) + f.Low) * std::pow(10.0L, f.Power);
  };
  for (const catalogue::Unit& row : units.UnitTable) {
    SCOPED_TRACE(std::string(row.UnitName));
    EXPECT_GE(std::fabs(row.UnitExact.High), 1);
    EXPECT_LT(std::fabs(row.UnitExact.High), 10);
    EXPECT_LE(std::fabs(row.UnitExact.Low), std::ldexp(std::fabs(row.UnitExact.High), -53));
    EXPECT_NEAR(static_cast<double>(value(row.UnitExact) / row.UnitFactor), 1.0, 1e-15);
  }
  for (const catalogue::Prefix& prefix : units.PrefixTable) {
    // A prefix is a power of ten and nothing else.
    EXPECT_EQ(prefix.PrefixExact.High, 1) << prefix.PrefixName;
    EXPECT_EQ(prefix.PrefixExact.Low, 0) << prefix.PrefixName;
    EXPECT_DOUBLE_EQ(std::pow(10.0, prefix.PrefixExact.Power), prefix.PrefixValue)
        << prefix.PrefixName;
  }
}

}  // namespace
