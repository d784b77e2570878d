/*
 * Checks the unit catalogue as text, as the tables built into the program, and as a catalogue
 * loaded at a currency rate. The text is read twice, by the catalogue's own reader and by a plain
 * splitter using std::from_chars, and the built-in tables are held against the second reading.
 * Tests that need no rate of their own share one catalogue loaded at 1.344; the rate tests load
 * their own. Doubles are compared exactly, so a last-bit rounding difference fails. The counts and
 * row numbers are tied to the text's records and their order, and change with them.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/record_reader.h"
#include "console/screen.h"
#include "support/screen_rows.h"

namespace {

using catalogue::LoadCatalogue;
using catalogue::UnitCatalogue;

// Loaded on first use and kept until the program ends, so references into it stay good across
// tests. It is const because the tests share it.
const UnitCatalogue& Default() {
  static const UnitCatalogue units = LoadCatalogue(1.344);
  return units;
}

// A name that is not found fails the expectation but does not stop the test, so the empty optional
// must not be dereferenced; 0 is returned instead. The test is on the optional and not on the
// index, because 0 is a real row, Acre.
double Factor(const UnitCatalogue& units, const char* name) {
  std::optional<int> u = units.FindUnit(name);
  EXPECT_TRUE(u.has_value()) << name;
  return u ? units.UnitTable[*u].UnitFactor : 0;
}

TEST(CatalogueText, HoldsOneRecordPerLineAndTheHeaderMatchesTheTables) {
  std::string_view text = catalogue::CatalogueText;
  // One header, 32 prefixes, one line of dimension names and 301 units make 335 lines, the last
  // one ended by a newline too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 32 + 1 + 301);
  // The header gives the highest index of each table, not its size: 6, 31 and 300 stand for 7
  // dimensions, 32 prefixes and 301 units.
  EXPECT_TRUE(text.starts_with("6, 31, 300\nExa,1D18,3\n"));
  const UnitCatalogue& units = Default();
  EXPECT_EQ(units.HighestDimension, 6);
  EXPECT_EQ(units.HighestPrefix, 31);
  EXPECT_EQ(units.HighestUnit, 300);
  EXPECT_EQ(units.PrefixTable.size(), 32u);
  EXPECT_EQ(units.UnitTable.size(), 301u);
  EXPECT_EQ(std::vector<std::string>(units.DimensionNames.begin(), units.DimensionNames.end()),
            (std::vector<std::string>{"DISTANCE", "MASS", "TIME", "ANGLE", "SOLIDANGLE",
                                      "QUANTITY", "CURRENCY"}));
  EXPECT_EQ(units.UnitTable.front().UnitName, "Acre");
  EXPECT_EQ(units.UnitTable.back().UnitName, "Yard");
}

// The reader the build uses, run on texts that differ from the built-in one
// in one place each.
TEST(CatalogueText, AMalformedTextIsRefused) {
  const std::string text(catalogue::CatalogueText);
  EXPECT_NO_THROW(catalogue::records::ReadCatalogueText(text));
  struct Case {
    std::string_view from, to;
  };
  // The header cases claim one unit too few, one too many, and a dimension too many. The factors
  // have a second point, no digits at all, an exponent without digits, or a stray letter. 99999
  // does not fit the 16-bit exponents. The last three rename a currency row, make a second
  // CanCent, and give Deci a length that is not its name's.
  for (Case c : {Case{"6, 31, 300", "6, 31, 299"}, Case{"6, 31, 300", "6, 31, 301"},
                 Case{"6, 31, 300", "7, 31, 300"}, Case{"\nAre,0.01,", "\nAre,0.0.1,"},
                 Case{"\nAre,0.01,", "\nAre,,"}, Case{"\nAre,0.01,", "\nAre,1D,"},
                 Case{"\nAre,0.01,", "\nAre,1E+,"}, Case{"\nAre,0.01,", "\nAre,0.01x,"},
                 Case{"\nBar,1D-5,-1,", "\nBar,1D-5,-1x,"}, Case{"\nBar,1D-5,-1,", "\nBar,1D-5,99999,"},
                 Case{"\nCanDollar,", "\nCanDollars,"}, Case{"\nCent,", "\nCanCent,"},
                 Case{"\nDeci,.1,4", "\nDeci,.1,0"}}) {
    std::string changed = text;
    // The leading newline ties a pattern to the start of a record: "\nCent," cannot match inside
    // "CanCent,".
    std::size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, c.from.size(), c.to);
    EXPECT_THROW(catalogue::records::ReadCatalogueText(changed), std::logic_error) << c.to;
  }
  // The added record is well formed, with nine fields, so what is wrong is that it goes past the
  // header's count.
  EXPECT_THROW(catalogue::records::ReadCatalogueText(text + "Extra,1,0,0,0,0,0,0,0\n"),
               std::logic_error);
  // The cut takes the final newline and the tail of the last record.
  EXPECT_THROW(catalogue::records::ReadCatalogueText(text.substr(0, text.size() - 10)),
               std::logic_error);
}

// The text as from_chars reads it, "1D-4" written "1E-4", row by row.
std::vector<std::vector<std::string>> Records(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ',');) {
      // Blanks after a comma go, so the header "6, 31, 300" gives "6", "31" and "300". For a field
      // of blanks alone the search gives npos, and the erase empties it.
      field.erase(0, field.find_first_not_of(' '));
      fields.push_back(field);
    }
    records.push_back(fields);
  }
  return records;
}

// std::from_chars takes neither a D exponent nor a leading plus, so both are rewritten first, in
// the function's own copy of the field.
double FromChars(std::string field) {
  for (char& c : field)
    if (c == 'D' || c == 'd') c = 'E';
  if (field[0] == '+') field.erase(0, 1);
  double value = 0;
  // Reaching the field's end matters as much as the error code, since from_chars stops without an
  // error at the first character it cannot use.
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
  return value;
}

// Comparing bits tells 0.0 from -0.0, which == does not.
uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

TEST(BuiltInTables, HoldEveryRecordOfTheTextBitForBit) {
  const catalogue::records::CatalogueTables& tables = catalogue::records::BuiltInTables();
  std::vector<std::vector<std::string>> records = Records(catalogue::CatalogueText);
  // An assertion, because the fixed record indexes below would run past the end of a shorter list.
  ASSERT_EQ(records.size(), 1u + 32 + 1 + 301);
  for (std::size_t p = 0; p < 32; ++p) {
    const std::vector<std::string>& r = records[1 + p];
    ASSERT_EQ(r.size(), 3u) << p;
    const catalogue::Prefix& prefix = tables.Prefixes[p];
    EXPECT_EQ(prefix.PrefixName, r[0]);
    EXPECT_EQ(Bits(prefix.PrefixValue), Bits(FromChars(r[1]))) << r[0];
    EXPECT_EQ(prefix.PrefixLength, std::stoi(r[2])) << r[0];
  }
  EXPECT_EQ(std::vector<std::string>(tables.DimensionNames.begin(), tables.DimensionNames.end()),
            records[33]);
  int rated = 0;
  for (std::size_t u = 0; u < 301; ++u) {
    // Units start after the header, 32 prefixes and the dimension line, at record 34; unit 300 is
    // record 334, the last.
    const std::vector<std::string>& r = records[34 + u];
    ASSERT_EQ(r.size(), 9u) << u;
    const catalogue::Unit& unit = tables.Units[u];
    EXPECT_EQ(unit.UnitName, r[0]);
    EXPECT_EQ(Bits(unit.UnitFactor), Bits(FromChars(r[1]))) << r[0] << " " << r[1];
    for (int d = 0; d < catalogue::kDimensions; ++d)
      EXPECT_EQ(unit.UnitExponents[d], std::stoi(r[2 + static_cast<std::size_t>(d)])) << r[0];
    // The three rows with a nonzero RateRow agree in number with the factors that CurrencyRows
    // sees follow the rate: CanDollar, CanCent and OtherCurrency.
    rated += unit.RateRow != 0;
  }
  EXPECT_EQ(rated, 3);
}

// Decimals of up to 40 digits with exponents either way, and the exact
// halves between neighbouring doubles (and just off them), where only an
// exact reading rounds as from_chars does.
TEST(ReadReal, GivesTheDoubleFromCharsGives) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(22);
  auto digit = [&] { return static_cast<char>('0' + random() % 10); };
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    if (n % 4 == 0) {
      // The half between a double and the next one up, written out in full:
      // a long double holds it exactly.
      double low = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 60 - 53);
      // The halfway point needs 54 significant bits, one more than a double has, hence the long
      // double arithmetic.
      long double half = static_cast<long double>(low) +
                         (static_cast<long double>(std::nextafter(low, 1e300)) - low) / 2;
      char buffer[200];
      std::snprintf(buffer, sizeof buffer, "%.70Le", half);
      text = buffer;
      if (n % 8 == 0) {
        std::size_t last = text.find('e') - 1;
        // A 9 goes down and other digits go up, so no carry is needed and the text lands on either
        // side of the original.
        text[last] = text[last] == '9' ? '8' : static_cast<char>(text[last] + 1);
      }
    } else {
      const int digits = 1 + static_cast<int>(random() % 40);
      // The point may come before the first digit; when it equals the digit count, the loop never
      // reaches it and the text has no point.
      const int point = static_cast<int>(random() % (digits + 1));
      for (int i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += digit();
      }
      // About two texts in three get an exponent, from -35 to 34, marked D or e.
      if (random() % 3 != 0)
        text += (random() % 2 ? "D" : "e") + std::to_string(static_cast<int>(random() % 70) - 35);
    }
    EXPECT_EQ(Bits(catalogue::records::ReadReal(text)), Bits(FromChars(text))) << text;
  }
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
  UnitCatalogue units = LoadCatalogue(1.5);
  EXPECT_EQ(Factor(units, "CanDollar"), 1.5);
  EXPECT_EQ(Factor(units, "CanCent"), 150);
  EXPECT_EQ(Factor(units, "OtherCurrency"), 1.5);
  EXPECT_EQ(Factor(units, "UsDollar"), 1.0);
  EXPECT_EQ(Factor(units, "UsCent"), 100.0);
  EXPECT_EQ(Factor(units, "Cent"), 100);
  // Walked in order, the rows are the same ones.
  std::size_t u = 0;
  // Comparing addresses shows that iteration and indexing give the same object, so a rate's factor
  // cannot appear by one route and be missed by the other.
  for (const catalogue::Unit& unit : units.UnitTable) {
    EXPECT_EQ(&unit, &units.UnitTable[u]) << u;
    ++u;
  }
  EXPECT_EQ(u, 301u);
  EXPECT_EQ(units.UnitTable[static_cast<std::size_t>(*units.FindUnit("CanCent"))].UnitName, "CanCent");
  // Another rate gives other copies and leaves these alone.
  UnitCatalogue other = LoadCatalogue(2);
  EXPECT_EQ(Factor(other, "CanCent"), 200);
  // Read again after the second load: if the two catalogues shared their rate rows, this would now
  // be 200.
  EXPECT_EQ(Factor(units, "CanCent"), 150);
}

TEST(CurrencyRows, TheDefaultRateGivesTheValuesWrittenInTheText) {
  EXPECT_EQ(Factor(Default(), "CanCent"), 134.4);
  EXPECT_EQ(Factor(Default(), "CanDollar"), 1.344);
  EXPECT_EQ(Factor(Default(), "OtherCurrency"), 1.344);
}

TEST(UnitTable, GroupsByDimensions) {
  using E = std::array<int16_t, catalogue::kDimensions>;
  std::map<E, int> counts;
  // A missing key starts at 0, so the first row of a group makes its count 1.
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
  // The five groups hold 73 + 45 + 32 + 28 + 20 = 198 rows, leaving 103 for the others.
  EXPECT_EQ(301 - distance3 - distance - mass - time - distance2, 103);
  // The lookups above use operator[], which would add an entry for a vector no row has and so
  // raise this size.
  EXPECT_EQ(counts.size(), 31u);
}

TEST(PrefixTable, LengthsAgreeAndEachLongFormIsFollowedByItsShortForm) {
  const UnitCatalogue& units = Default();
  // HighestPrefix is the last index, so the bound is inclusive.
  for (int p = 0; p <= units.HighestPrefix; ++p) {
    const catalogue::Prefix& prefix = units.PrefixTable[p];
    EXPECT_EQ(prefix.PrefixLength, static_cast<int>(prefix.PrefixName.size())) << p;
    // Long forms sit at even indexes and short forms right after them. Testing odd ones alone also
    // keeps p - 1 from going below 0.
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
  // The compiler rounds these literals to doubles, so equality holds when the catalogue's factor
  // is rounded to the same double, however many digits are written.
  for (Case c : {
           Case{"Foot", 3.2808398950131233595800525},
           Case{"UsCup", 4226.752837730374646078398745746600127348},   // 40 digits
           Case{"UkTeaspoon", 281560.6378228323680349487141697590676823},
           Case{"AmpereHour", .277777777777777777777778e-3},           // leading point
           Case{"Hectare", 1.e-4},                                      // point before D
           Case{"GammaMass", 1000000000.},                              // trailing point
           Case{"UnifiedAtomicMass", 6.02214076208112260259906e+26},    // signed exponent
           Case{"Fathom", 0.54680664916885389326334},
           Case{"Hertz", .1591549430918953357688838},
           Case{"CubicCentiMetre", 1.0e6},
           Case{"FootPoundal", 2.373036040423193694447176e1},
           Case{"Stilb", 1e-4},
       }) {
    EXPECT_EQ(Factor(units, c.name), c.factor) << c.name;
  }
  EXPECT_EQ(units.UnitTable[5].UnitExponents, (catalogue::DimensionVector{{1, 0, 0, 0, 0, 0, 0}}));
  // In the order of DimensionNames this is distance squared times mass, over time squared and
  // quantity.
  EXPECT_EQ(units.UnitTable[69].UnitExponents,
            (catalogue::DimensionVector{{2, 1, -2, 0, 0, -1, 0}}));
}

}  // namespace
