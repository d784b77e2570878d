#include "support/keyed_answers.h"
#include "parse/everyday_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/scripted_terminal.h"
#include "base/text_case.h"
#include "parse/alias.h"
#include "parse/state.h"
#include "parse/unit_spec.h"

namespace {

using parse::UnitSpecFailure;

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  return units;
}

// The source units of one quantity line, parsed as the dialogue parses them.
struct Parsed {
  std::optional<UnitSpecFailure> failure;
  double amount;  // of the quantity in base quantities
  catalogue::DimensionVector vector;
  std::string echo;
  int money_flag;
};

Parsed Parse(const std::string& number_text, const std::string& units_text, bool everyday) {
  testing_parse::KeyedAnswers answers;  // every question takes its default
  parse::Echo echo;
  parse::ReadingRules rules;
  rules.Everyday = everyday;
  parse::Conversion c;
  c.NumberText = number_text;
  c.Amount = std::stod(number_text);
  c.ConversionSide = parse::Side::Source;
  echo.QuantityEcho = number_text + units_text;
  echo.SourceUnitsText = units_text;
  std::string line = units_text;
  std::optional<UnitSpecFailure> failure =
      parse::ParseUnitSpec(line, c, echo, rules, Units(), answers);
  return {failure, c.Amount, c.Vector, echo.QuantityEcho, c.MoneyFlag};
}

catalogue::DimensionVector V(int distance, int mass = 0, int time = 0, int angle = 0,
                             int solid = 0, int quantity = 0, int currency = 0) {
  catalogue::DimensionVector v;
  v.Exponents = {static_cast<int16_t>(distance), static_cast<int16_t>(mass),
                 static_cast<int16_t>(time),     static_cast<int16_t>(angle),
                 static_cast<int16_t>(solid),    static_cast<int16_t>(quantity),
                 static_cast<int16_t>(currency)};
  return v;
}

struct Expected {
  double base;  // one of it in metres, kilograms, seconds, coulombs, US dollars
  catalogue::DimensionVector vector;
  const char* echo;  // of "2 " and the form
  int money_flag = 0;
};

// Checks one text: refused by the rules alone, read with the forms on as
// the reference says, and echoed in catalogue names that the rules alone
// read back to the same quantity.
void ExpectForm(const std::string& typed, const Expected& want) {
  SCOPED_TRACE(typed);
  Parsed strict = Parse("2 ", typed, false);
  EXPECT_TRUE(strict.failure.has_value()) << "the rules alone accept it";
  Parsed everyday = Parse("2 ", typed, true);
  ASSERT_FALSE(everyday.failure.has_value()) << everyday.failure->Message();
  // The catalogue carries about seven digits; a wrong unit is off by far more.
  EXPECT_NEAR(everyday.amount / (2 * want.base), 1.0, 1e-6);
  EXPECT_EQ(everyday.vector, want.vector);
  EXPECT_EQ(everyday.echo, want.echo);
  EXPECT_EQ(everyday.money_flag, want.money_flag);
  Parsed read_back = Parse("2 ", everyday.echo.substr(2), false);
  ASSERT_FALSE(read_back.failure.has_value()) << read_back.failure->Message();
  EXPECT_NEAR(read_back.amount / everyday.amount, 1.0, 1e-12);
  EXPECT_EQ(read_back.vector, everyday.vector);
}

const double kMile = 1609.344, kHour = 3600, kInch = 0.0254, kFoot = 0.3048;
const double kJoule = 1, kWatt = 1;
const double kLightYear = 299792458.0 * 365.25 * 86400;  // c for a Julian year
const double kParsec = 648000 / 3.14159265358979323846 * 149597870700.0;  // 648 000/pi au
const double kKnot = 1852.0 / 3600;
const double kUsGallon = 231 * kInch * kInch * kInch;
// The catalogue's hertz is a cycle per second: 2 pi radians.
const double kHertz = 2 * 3.14159265358979;

// Every row of the table, by its typed text, with an independent value.
const std::map<std::string, Expected> kRows = {
    {"S", {1, V(0, 0, 1), "2 Seconds"}},
    {"N", {1, V(1, 1, -2), "2 Newtons"}},
    {"A", {1, V(0, 0, -1, 0, 0, 1), "2 Amperes"}},
    {"HP", {746, V(2, 1, -3), "2 HorsePowers"}},  // the electrical horsepower
    {"KWH", {3.6e6 * kJoule, V(2, 1, -2), "2 KilowattHours"}},
    {"WH", {3600 * kWatt, V(2, 1, -2), "2 WattHours"}},
    {"MPH", {kMile / kHour, V(1, 0, -1), "2 Miles PER Hour"}},
    {"MPG", {kMile / kUsGallon, V(-2), "2 Miles PER UsGallon"}},
    {"KMH", {1000 / kHour, V(1, 0, -1), "2 KiloMetres PER Hour"}},
    {"KM/H", {1000 / kHour, V(1, 0, -1), "2 KiloMetres PER Hour"}},
    {"KMPH", {1000 / kHour, V(1, 0, -1), "2 KiloMetres PER Hour"}},
    {"LY", {kLightYear, V(1), "2 LightYears"}},
    {"PC", {kParsec, V(1), "2 Parsecs"}},
    {"KT", {kKnot, V(1, 0, -1), "2 Knots"}},
    {"KN", {kKnot, V(1, 0, -1), "2 Knots"}},
    {"KTS", {kKnot, V(1, 0, -1), "2 Knots"}},
    {"USD", {1, V(0, 0, 0, 0, 0, 0, 1), "2 UsDollars", 1}},
    {"CAD", {1 / 1.344, V(0, 0, 0, 0, 0, 0, 1), "2 CanDollars", 1}},
    {"TSP", {231 * 16.387064e-6 / 768, V(3), "2 UsTeaspoons"}},  // a 768th of 231 in3
    {"TBSP", {231 * 16.387064e-6 / 256, V(3), "2 UsTablespoons"}},
    {"HA", {1e4, V(2), "2 Hectares"}},
    {"D", {86400, V(0, 0, 1), "2 Days"}},
};

TEST(EverydayForms, EveryRowIsRefusedByTheRulesAndReadAsItsCatalogueUnit) {
  for (const parse::EverydayForm& form : parse::EverydayForms()) {
    auto row = kRows.find(std::string(form.typed));
    ASSERT_NE(row, kRows.end()) << form.typed << " has no reference here";
    ExpectForm(std::string(form.typed), row->second);
    // Typed in small letters too: rows are matched without case.
    std::string small(form.typed);
    for (char& ch : small) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (small != "kt") ExpectForm(small, row->second);  // kt is also the kilotonne
  }
}

TEST(EverydayForms, OperatorsPowersJoinsAndSymbolsAreReadWhereTheRulesRefuse) {
  const std::pair<const char*, Expected> cases[] = {
      // "/" is PER, "*" and "·" a product; a second "/" divides again.
      {"m/s", {1, V(1, 0, -1), "2 Metres PER Second"}},
      {"miles/hour", {kMile / kHour, V(1, 0, -1), "2 Miles PER Hour"}},
      {"ft/s^2", {kFoot, V(1, 0, -2), "2 Feet PER Second^2"}},
      // A power is a number alone: the rules refuse m^2/s, and the "/" is PER.
      {"m^2/s", {1, V(2, 0, -1), "2 Metres^2 PER Second"}},
      {"m/s/s", {1, V(1, 0, -2), "2 Metres PER Second Second"}},
      {"m / s", {1, V(1, 0, -1), "2 Metres PER Second"}},
      {"N*m", {1, V(2, 1, -2), "2 Newton Metres"}},
      {"ft*lbf", {kFoot * 4.4482216152605, V(2, 1, -2), "2 Foot PoundForces"}},
      {"N\xFAm", {1, V(2, 1, -2), "2 Newton Metres"}},  // N·m
      {"kg*m/s^2", {1, V(1, 1, -2), "2 KiloGram Metres PER Second^2"}},
      {"km/h", {1000 / kHour, V(1, 0, -1), "2 KiloMetres PER Hour"}},
      // ² is ^2 (³ arrives as ^3 from the keyboard).
      {"m\xFD", {1, V(2), "2 Metres^2"}},
      {"FT\xFD", {kFoot * kFoot, V(2), "2 Feet^2"}},
      {"m\xFD/s", {1, V(2, 0, -1), "2 Metres^2 PER Second"}},
      {"mm\xFD", {1e-6, V(2), "2 MilliMetres^2"}},
      // Two words that make one name.
      {"LIGHT YEAR", {kLightYear, V(1), "2 LightYears"}},
      {"light years", {kLightYear, V(1), "2 LightYears"}},
      {"US GALLON", {kUsGallon, V(3), "2 UsGallons"}},
      {"NAUTICAL MILE", {1852, V(1), "2 NauticalMiles"}},
      {"TROY OUNCE", {0.0311034768, V(0, 1), "2 TroyOunces"}},
      {"SQ FT", {kFoot * kFoot, V(2), "2 SquareFeet"}},
      {"CU FT", {kFoot * kFoot * kFoot, V(3), "2 CubicFeet"}},
      {"sq m", {1, V(2), "2 SquareMetres"}},
      {"sq mi", {kMile * kMile, V(2), "2 SquareMiles"}},
      {"cu in", {kInch * kInch * kInch, V(3), "2 CubicInches"}},
      {"US FL OZ", {kUsGallon / 128, V(3), "2 UsFluidOunces"}},  // three words
      {"light-year", {kLightYear, V(1), "2 LightYears"}},       // hyphens
      {"kilowatt-hours", {3.6e6, V(2, 1, -2), "2 KilowattHours"}},
      // SQ and CU before a unit no name joins with: its square and cube.
      {"SQ KM", {1e6, V(2), "2 KiloMetres^2"}},
      {"square km", {1e6, V(2), "2 KiloMetres^2"}},
      {"cu cm", {1e-6, V(3), "2 CentiMetres^3"}},
      {"cubic mm", {1e-9, V(3), "2 MilliMetres^3"}},
      // SI prefix symbols in their SI case, with SI unit symbols.
      {"mm", {1e-3, V(1), "2 MilliMetres"}},
      {"Mm", {1e6, V(1), "2 MegaMetres"}},
      {"mg", {1e-6, V(0, 1), "2 MilliGrams"}},
      {"mW", {1e-3, V(2, 1, -3), "2 MilliWatts"}},
      {"MW", {1e6, V(2, 1, -3), "2 MegaWatts"}},
      {"GW", {1e9, V(2, 1, -3), "2 GigaWatts"}},
      {"MPa", {1e6, V(-1, 1, -2), "2 MegaPascals"}},
      {"GHz", {1e9 * kHertz, V(0, 0, -1, 1), "2 GigaHertz"}},
      {"MHz", {1e6 * kHertz, V(0, 0, -1, 1), "2 MegaHertz"}},
      {"\xE6m", {1e-6, V(1), "2 MicroMetres"}},  // µm
      {"\xE6s", {1e-6, V(0, 0, 1), "2 MicroSeconds"}},
      {"mN", {1e-3, V(1, 1, -2), "2 MilliNewtons"}},
      {"k\xEA", {1e3, V(2, 1, -1, 0, 0, -2), "2 KiloOhms"}},  // kΩ
      {"Mpc", {1e6 * kParsec, V(1), "2 MegaParsecs"}},
      {"MeV", {1.602176634e-13, V(2, 1, -2), "2 MegaElectronVolts"}},
      {"mbar", {100, V(-1, 1, -2), "2 MilliBars"}},
      // Rows behind one metric prefix.
      {"NS", {1e-9, V(0, 0, 1), "2 NanoSeconds"}},
      {"KPC", {1e3 * kParsec, V(1), "2 KiloParsecs"}},
      {"KN M", {kKnot, V(2, 0, -1), "2 Knot Metres"}},
  };
  for (const auto& [typed, want] : cases) ExpectForm(typed, want);
}

// Where a form could mean two things, or would mix "/" and PER, the text
// is refused with the message for the term where parsing stopped.
TEST(EverydayForms, AmbiguousAndMixedFormsAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"MM", "?MM? ...'"},                     // milli or mega
      {"PN", "?? ...'"},                         // petanewton or piconewton
      {"m / PER s", "?PER s? ...'"},            // "/" stacked with PER
      {"m/s PER h", "?PER h? ...'"},
      {"M PER S/H", "?S/H? ...'"},
      {"MPH^2", "?MPH? ...'"},                  // the power of a row that divides
      {"K M", "? M? ...'"},                    // joined only into a whole name
      {"LIGHT PER YEAR", "?LIGHT PER YEAR? ...'"},  // never across PER
      {"LIGHT /YEAR", "?LIGHT /YEAR? ...'"},          // nor across "/"
      {"N-m", "?-m? ...'"},                           // a hyphen joins a name only
      {"PE R", "? R? ...'"},                           // and never makes PER
      {"LIGHT YEAR^0", "?LIGHT YEAR^0? ...'"},         // the words typed are refused
      {"DecadeCAN", "?CanDecade? ...'"},            // a row behind one prefix only
      {"FT\xFE", "?\xFE? ...'"},              // the placeholder is no unit
      {"US", "?Us? ...'"},                      // qualifier letters are no prefix
  };
  for (const auto& [typed, tail] : cases) {
    SCOPED_TRACE(typed);
    Parsed everyday = Parse("2 ", typed, true);
    ASSERT_TRUE(everyday.failure.has_value()) << everyday.echo;
    EXPECT_EQ(everyday.failure->Message(),
              std::string("Undefined prefix OR unit within last input ` ... ") + tail);
  }
}

// What the rules accept keeps its meaning and display, however an everyday
// reader would take it, where it is typed in capitals alone; a term with
// small letters is read as a symbol in its own case first.
TEST(EverydayForms, TextsTheRulesAcceptKeepTheirMeaning) {
  for (const char* typed : {"H", "MS", "KPH", "FL OZ", "NM", "PA", "EV", "KHZ", "um", "km",
                            "MILES PER HOUR", "5 FT", "KMETRES", "Grad"}) {
    SCOPED_TRACE(typed);
    Parsed strict = Parse("2 ", typed, false);
    Parsed everyday = Parse("2 ", typed, true);
    ASSERT_EQ(strict.failure.has_value(), everyday.failure.has_value());
    if (strict.failure) {
      EXPECT_EQ(everyday.failure->Message(), strict.failure->Message());
      continue;
    }
    EXPECT_EQ(everyday.amount, strict.amount);
    EXPECT_EQ(everyday.vector, strict.vector);
    EXPECT_EQ(everyday.echo, strict.echo);
  }
  // The readings an everyday reader would not expect, as the echo shows them.
  EXPECT_EQ(Parse("2 ", "H", true).echo, "2 Henrys");
  EXPECT_EQ(Parse("2 ", "MS", true).echo, "2 Metres");
  EXPECT_EQ(Parse("2 ", "KPH", true).echo, "2 KiloPicoHenrys");
  // The same letters in their SI case.
  EXPECT_EQ(Parse("2 ", "h", true).echo, "2 Hours");
  EXPECT_EQ(Parse("2 ", "ms", true).echo, "2 MilliSeconds");
  EXPECT_EQ(Parse("2 ", "kph", true).echo, "2 KiloMetres PER Hour");
  // A catalogue name in its own letters is no string of symbols (G, rad),
  // nor are a qualifier's letters, which join the next word (u, s).
  EXPECT_EQ(Parse("2 ", "Grad", true).echo, "2 Grads");
  EXPECT_EQ(Parse("2 ", "us gallon", true).echo, "2 UsGallons");
  EXPECT_EQ(Parse("2 ", "us", true).echo, "2 MicroSeconds");
}

// The symbols in their own case, every row of the table: its reading,
// against the units' definitions (to the catalogue's 1e-4, whose factors
// are not all written to their definitions' digits), the same reading
// behind a prefix where the row takes one, and in capitals the rules' own.
TEST(EverydayForms, EverySymbolReadsInItsOwnCase) {
  const double kPi = 3.14159265358979323846;
  // clang-format off
  const std::map<std::string, std::pair<double, catalogue::DimensionVector>> kDefinitions = {
    {"m", {1, V(1)}},           {"g", {1e-3, V(0, 1)}},        {"s", {1, V(0, 0, 1)}},
    {"A", {1, V(0, 0, -1, 0, 0, 1)}},
    {"mol", {96485.33212, V(0, 0, 0, 0, 0, 1)}},  // the catalogue's mole: a Faraday of charge
    {"cd", {1, V(0, 0, 0, 0, 0, 1)}},              // the catalogue's light in its QUANTITY
    {"Hz", {2 * kPi, V(0, 0, -1, 1)}},             // a cycle per second
    {"N", {1, V(1, 1, -2)}},    {"Pa", {1, V(-1, 1, -2)}},     {"J", {1, V(2, 1, -2)}},
    {"W", {1, V(2, 1, -3)}},    {"C", {1, V(0, 0, 0, 0, 0, 1)}},
    {"V", {1, V(2, 1, -2, 0, 0, -1)}},  {"F", {1, V(-2, -1, 2, 0, 0, 2)}},
    {"\xEA", {1, V(2, 1, -1, 0, 0, -2)}},  {"Wb", {1, V(2, 1, -1, 0, 0, -1)}},
    {"T", {1, V(0, 1, -1, 0, 0, -1)}},  {"H", {1, V(2, 1, 0, 0, 0, -2)}},
    {"lm", {1, V(0, 0, 0, 0, 0, 1)}},   {"lx", {1, V(-2, 0, 0, 0, 0, 1)}},
    {"Bq", {1, V(0, 0, -1, 1)}},        {"Gy", {1, V(2, 0, -2)}},
    {"L", {1e-3, V(3)}},        {"l", {1e-3, V(3)}},           {"t", {1e3, V(0, 1)}},
    {"Wh", {3600, V(2, 1, -2)}},         {"eV", {1.602176634e-19, V(2, 1, -2)}},
    {"bar", {1e5, V(-1, 1, -2)}},        {"pc", {3.0856775814913673e16, V(1)}},
    {"rad", {1, V(0, 0, 0, 1)}},         {"sr", {1, V(0, 0, 0, 0, 1)}},
    {"cal", {4.1868, V(2, 1, -2)}},      {"Ah", {3600, V(0, 0, 0, 0, 0, 1)}},
    {"h", {3600, V(0, 0, 1)}},  {"min", {60, V(0, 0, 1)}},     {"d", {86400, V(0, 0, 1)}},
    {"deg", {kPi / 180, V(0, 0, 0, 1)}},  {"\xF8", {kPi / 180, V(0, 0, 0, 1)}},
    {"nmi", {1852, V(1)}},      {"ct", {2e-4, V(0, 1)}},
    {"kph", {1000.0 / 3600, V(1, 0, -1)}},  {"Nm", {1, V(2, 1, -2)}},
    {"kt", {1852.0 / 3600, V(1, 0, -1)}},   {"st", {6.35029318, V(0, 1)}},
    {"\x8F", {1e-10, V(1)}},    {"ft", {0.3048, V(1)}},
    {"pt", {0.473176473e-3, V(3)}},  {"fl oz", {29.5735295625e-6, V(3)}},
  };
  // clang-format on
  for (const parse::EverydaySymbol& row : parse::EverydaySymbols()) {
    const std::string symbol(row.symbol);
    SCOPED_TRACE(symbol);
    auto definition = kDefinitions.find(symbol);
    ASSERT_NE(definition, kDefinitions.end()) << "a row without its definition here";
    const auto& [base, vector] = definition->second;
    Parsed read = Parse("2 ", symbol, true);
    ASSERT_FALSE(read.failure.has_value()) << read.failure->Message();
    EXPECT_NEAR(read.amount, 2 * base, 1e-4 * 2 * base);
    EXPECT_EQ(read.vector, vector);
    // The echo is the reading in catalogue names, which the rules read back.
    Parsed back = Parse("2 ", read.echo.substr(2), false);
    ASSERT_FALSE(back.failure.has_value()) << read.echo;
    EXPECT_EQ(back.amount, read.amount);
    if (row.prefixes) {
      // kt is a row of its own, the knot: the tonne is shown behind M.
      const bool own_row = kDefinitions.contains("k" + symbol);
      Parsed prefixed = Parse("2 ", (own_row ? "M" : "k") + symbol, true);
      ASSERT_FALSE(prefixed.failure.has_value());
      EXPECT_NEAR(prefixed.amount, read.amount * (own_row ? 1e6 : 1e3), 1e-6 * read.amount);
      EXPECT_TRUE(prefixed.echo.starts_with(own_row ? "2 Mega" : "2 Kilo")) << prefixed.echo;
    }
    // In capitals the table is off: the rules' reading, or their refusal.
    const std::string capitals = base::UpperCase(symbol);
    if (parse::HoldsSymbolLetters(capitals)) continue;  // °, Å and Ω have no capitals
    Parsed strict = Parse("2 ", capitals, false);
    Parsed everyday = Parse("2 ", capitals, true);
    if (strict.failure) continue;  // the forms may read what the rules refuse
    EXPECT_EQ(everyday.amount, strict.amount) << capitals;
    EXPECT_EQ(everyday.echo, strict.echo) << capitals;
  }
  EXPECT_EQ(kDefinitions.size(), parse::EverydaySymbols().size());
}

// Symbols in their case before the rules: the readings that were the
// rules' own, or refused, before.
TEST(EverydayForms, SymbolsInTheirCaseBeforeTheRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"ms", "2 MilliSeconds"},      {"Ms", "2 MegaSeconds"},      {"us", "2 MicroSeconds"},
      {"keV", "2 KiloElectronVolts"}, {"MeV", "2 MegaElectronVolts"},
      {"kN", "2 KiloNewtons"},        {"mAh", "2 MilliAmpereHours"}, {"hPa", "2 HectoPascals"},
      {"m2", "2 Metres^2"},           {"m3", "2 Metres^3"},          {"ft2", "2 Feet^2"},
      {"in3", "2 Inches^3"},          {"cm2", "2 CentiMetres^2"},    {"m^2", "2 Metres^2"},
      {"fl oz", "2 UsFluidOunces"},   {"kcal", "2 KiloCalories"},    {"mcd", "2 MilliCandelas"},
      {"Mpc", "2 MegaParsecs"},       {"dam", "2 DecaMetres"},       {"kg m/s2", "2 KiloGram Metres PER Second^2"},
  };
  for (const auto& [typed, echo] : cases) {
    SCOPED_TRACE(typed);
    Parsed read = Parse("2 ", typed, true);
    ASSERT_FALSE(read.failure.has_value()) << read.failure->Message();
    EXPECT_EQ(read.echo, echo);
  }
}

// For every catalogue name and listed spelling, alone, in the plural and
// behind a prefix, the forms change nothing, but that an unqualified volume
// word reads as its US unit, as if that had been typed.
TEST(EverydayForms, CatalogueNamesAndSpellingsReadAlikeWithAndWithoutTheForms) {
  std::vector<std::string> texts;
  for (const catalogue::Unit& unit : Units().UnitTable) texts.emplace_back(unit.UnitName);
  for (std::string_view spelling : parse::AlternativeSpellings()) texts.emplace_back(spelling);
  int compared = 0;
  auto variants = [](const std::string& name) {
    return std::vector<std::string>{name,        name + "S", "KILO" + name, "M" + name,
                                    name + "^2", name + " PER " + name};
  };
  for (const std::string& name : texts) {
    const std::optional<std::string_view> us = parse::UsVolumeOf(name);
    const std::vector<std::string> typed = variants(name);
    const std::vector<std::string> meant = variants(us ? std::string(*us) : name);
    for (std::size_t v = 0; v < typed.size(); ++v) {
      const std::string& text = typed[v];
      for (const char* number : {"1 ", "2 "}) {
        SCOPED_TRACE(number + text);
        Parsed strict = Parse(number, meant[v], false);
        if (strict.failure) continue;  // the forms may read what the rules refuse
        ++compared;
        Parsed everyday = Parse(number, text, true);
        ASSERT_FALSE(everyday.failure.has_value());
        EXPECT_EQ(everyday.amount, strict.amount);
        EXPECT_EQ(everyday.vector, strict.vector);
        EXPECT_EQ(everyday.echo, strict.echo);
        EXPECT_EQ(everyday.money_flag, strict.money_flag);
      }
    }
  }
  EXPECT_GT(compared, static_cast<int>(Units().UnitTable.size()));
}

TEST(SplitAtTo, TheLastWordToBetweenBlanksSplitsTheLine) {
  struct Case {
    const char* line;
    std::optional<parse::TargetSplit> split;
  };
  const Case cases[] = {
      {"60 mph to km/h", parse::TargetSplit{"60 mph", "km/h"}},
      {"1 TON TO KG", parse::TargetSplit{"1 TON", "KG"}},
      {"5 ft  To   inches  ", parse::TargetSplit{"5 ft", "inches"}},
      {"1 m to ft to in", parse::TargetSplit{"1 m to ft", "in"}},  // its last occurrence
      {"5 m to", std::nullopt},                                    // nothing after it
      {"5 m to   ", std::nullopt},
      {"5 TOE", std::nullopt},
      {"5 mto ft", std::nullopt},
      {"3 FOOT\tto\tINCH", parse::TargetSplit{"3 FOOT", "INCH"}},  // a tab is a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<parse::TargetSplit> split = parse::SplitAtTo(c.line);
    ASSERT_EQ(split.has_value(), c.split.has_value());
    if (!split) continue;
    EXPECT_EQ(split->quantity, c.split->quantity);
    EXPECT_EQ(split->target, c.split->target);
  }
}

}  // namespace
