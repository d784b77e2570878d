#include "support/keyed_answers.h"
#include "parse/unit_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "base/fault.h"
#include "console/screen.h"
#include "console/scripted_terminal.h"
#include "base/text_case.h"
#include "parse/alias.h"
#include "parse/display_forms.h"
#include "parse/prefix.h"
#include "parse/state.h"

namespace {

using catalogue::DimensionVector;
using parse::Conversion;
using parse::UnitSpecFailure;

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units =
      catalogue::LoadCatalogue(1.344);
  return units;
}

// One conversion as the dialogue drives it: the quantity's number text and
// value, then a source parse and, when asked for, a target parse.
struct Dialogue {
  testing_parse::KeyedAnswers answers;  // every question takes its default
  parse::Echo echo;
  parse::ReadingRules rules;
  Conversion c;

  Dialogue(const std::string& number_text, double amount) {
    c.NumberText = number_text;
    c.Amount = amount;
  }

  std::optional<UnitSpecFailure> Source(const std::string& units_text) {
    echo.QuantityEcho = c.NumberText + units_text;
    echo.SourceUnitsText = units_text;
    c.ConversionSide = parse::Side::Source;
    std::string line = units_text;
    return parse::ParseUnitSpec(line, c, echo, rules, Units(), answers);
  }

  std::optional<UnitSpecFailure> Target(const std::string& units_text) {
    echo.TargetUnitsText = units_text;
    c.ConversionSide = parse::Side::Target;
    c.PluralFixed = false;
    std::string line = units_text;
    return parse::ParseUnitSpec(line, c, echo, rules, Units(), answers);
  }
};

DimensionVector V(int distance, int mass = 0, int time = 0, int angle = 0, int solid = 0,
                  int quantity = 0, int currency = 0) {
  DimensionVector v;
  v.Exponents = {static_cast<int16_t>(distance), static_cast<int16_t>(mass),
                 static_cast<int16_t>(time),     static_cast<int16_t>(angle),
                 static_cast<int16_t>(solid),    static_cast<int16_t>(quantity),
                 static_cast<int16_t>(currency)};
  return v;
}

struct SourceCase {
  const char* number_text;
  const char* units;
  double base;  // one of the units in base quantities (Amount for a quantity of 1)
  DimensionVector vector;
  const char* echo;
};

const double kHertz = 2 * 3.14159265358979323846;  // one cycle per second in radians per second

// A power that leaves an exponent fractional is the power error; the rules
// alone (strict) scale the amount exactly and round the exponents.
TEST(ParseUnitSpec, AFractionalExponentIsAPowerError) {
  struct Case {
    const char* units;
    double base;
    DimensionVector vector;
  };
  const Case cases[] = {
      {"FOOT^0.5", std::sqrt(0.3048), V(0)},
      {"METRE^1.5", 1, V(2)},
      {"METRE^2 SECOND^0.5", 1, V(2, 0, 0)},
      {"FOOT PER SECOND^2.5", 0.3048, V(1, 0, -2)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.units);
    Dialogue everyday("1 ", 1);
    std::optional<UnitSpecFailure> failure = everyday.Source(t.units);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UnitSpecFailure::Kind::PowerError);
    EXPECT_TRUE(std::string_view(t.units).ends_with(failure->term)) << failure->term;

    Dialogue strict("1 ", 1);
    strict.rules.Everyday = false;
    ASSERT_FALSE(strict.Source(t.units).has_value());
    EXPECT_NEAR(strict.c.Amount, t.base, 1e-12 * t.base);
    EXPECT_EQ(strict.c.Vector, t.vector);
  }
}

TEST(ParseUnitSpec, SourceTermsScaleTheAmountAndBuildTheEcho) {
  const SourceCase cases[] = {
      // Per, several blanks, a second PER.
      {"62 ", "MILES PER HOUR", 0.44704, V(1, 0, -1), "62 Miles PER Hour"},
      {"1 ", "mile  per   hour", 0.44704, V(1, 0, -1), "1 Mile PER Hour"},
      {"62 ", "MILES PER PER HOUR", 0.44704, V(1, 0, -1), "62 Miles PER Hour"},
      {"1 ", "METRE PER SECOND^2", 1, V(1, 0, -2), "1 Metre PER Second^2"},
      {"5 ", "PER HOUR", 1 / 3600.0, V(0, 0, -1), "5  PER Hour"},
      // Prefixes, long and short, stacked; units before prefixes.
      {"1 ", "KILOMETRES", 1000, V(1), "1 KiloMetre"},
      {"5 ", "kilometres", 1000, V(1), "5 KiloMetres"},
      {"5 ", "KMETRES", 1000, V(1), "5 KiloMetres"},
      // Every prefix is shown, so that the echo reads back.
      {"1 ", "KILOKILOMETRE", 1e6, V(1), "1 KiloKiloMetre"},
      {"2 ", "KPH", 1e-9, V(2, 1, 0, 0, 0, -2), "2 KiloPicoHenrys"},
      {"1 ", "MICROSECOND", 1e-6, V(0, 0, 1), "1 MicroSecond"},
      {"1 ", "MISECOND", 1e-3, V(0, 0, 1), "1 MilliSecond"},
      {"1 ", "DAMETRE", 10, V(1), "1 DecaMetre"},
      {"1 ", "DMETRE", 0.1, V(1), "1 DeciMetre"},
      {"2 ", "MILES", 1609.344, V(1), "2 Miles"},
      {"2 ", "MILLIMETRES", 1e-3, V(1), "2 MilliMetres"},
      {"2 ", "MINUTES", 60, V(0, 0, 1), "2 Minutes"},
      {"2 ", "DAYS", 86400, V(0, 0, 1), "2 Days"},
      {"1 ", "CENTIMETRES^2", 1e-4, V(2), "1 CentiMetre^2"},
      // Powers; a fractional one that leaves every exponent whole.
      {"1 ", "FOOT FOOT", 0.3048 * 0.3048, V(2), "1 Foot Foot"},
      // Every term is shown, the plural on the last one ahead of PER.
      {"1 ", "KILOWATT HOUR", 3.6e6, V(2, 1, -2), "1 KiloWatt Hour"},
      {"3 ", "NEWTON METRES", 1, V(2, 1, -2), "3 Newton Metres"},
      {"3 ", "FEET FEET", 0.3048 * 0.3048, V(2), "3 Foot Feet"},
      {"2 ", "NEWTON METRE PER SECOND", 1, V(2, 1, -3), "2 Newton Metres PER Second"},
      {"2 ", "METRE PER SECOND SECOND", 1, V(1, 0, -2), "2 Metres PER Second Second"},
      {"2 ", "KILOGRAM METRE^2 PER SECOND^2 AMPERE", 1, V(2, 1, -1, 0, 0, -1),
       "2 KiloGram Metres^2 PER Second^2 Ampere"},
      {"5 ", "FOOT^3", 0.3048 * 0.3048 * 0.3048, V(3), "5 Feet^3"},
      {"1 ", "SQUARE_METRE^0.5", 1, V(1), "1 SquareMetre^0.5"},
      {"1 ", "SECOND^-2", 1, V(0, 0, -2), "1 Second^-2"},
      // Plural rules and irregular plurals.
      {"3 ", "INCHES", 0.0254, V(1), "3 Inches"},
      {"1 ", "INCHES", 0.0254, V(1), "1 Inch"},
      {"2 ", "FOOT.", 0.3048, V(1), "2 Feet"},
      {"2 ", "CENTURIES", 3.1536e9, V(0, 0, 1), "2 Centuries"},
      {"1 ", "CENTURIES", 3.1536e9, V(0, 0, 1), "1 Century"},
      {"2 ", "GAUSSES", 1e-4, V(0, 1, -1, 0, 0, -1), "2 Gauss"},
      {"1 ", "GAUSS", 1e-4, V(0, 1, -1, 0, 0, -1), "1 Gauss"},
      {"2 ", "HERTZES", kHertz, V(0, 0, -1, 1), "2 Hertz"},
      {"1 ", "KILOHERTZ", 1000 * kHertz, V(0, 0, -1, 1), "1 KiloHertz"},
      {"1 ", "OC", 1 / 1.344, V(0, 0, 0, 0, 0, 0, 1), "1 OtherCurrency"},
      {"3 ", "OTHERCURRENCIES", 1 / 1.344, V(0, 0, 0, 0, 0, 0, 1), "3 OtherCurrency"},
      // Catalogue names that the plural rules alone would not reach.
      {"5 ", "STOKES", 1e-4, V(2, 0, -1), "5 Stokes"},
      {"1 ", "STOKES", 1e-4, V(2, 0, -1), "1 Stokes"},
      {"5 ", "KILOSTOKES", 0.1, V(2, 0, -1), "5 KiloStokes"},
      {"5 ", "CALORIES", 4.1868, V(2, 1, -2), "5 Calories"},
      {"1 ", "CALORIES", 4.1868, V(2, 1, -2), "1 Calorie"},
      {"5 ", "CURIES", 3.7e10, V(0, 0, -1, 1), "5 Curies"},
      {"5 ", "KILOCALORIES", 4186.8, V(2, 1, -2), "5 KiloCalories"},
      // Nothing to apply: a pure number, the texts as they were.
      {"1 ", "", 1, V(0), "1 "},
      {"1 ", "   ", 1, V(0), "1    "},
      {"1 ", "PER", 1, V(0), "1 PER"},
  };
  for (const SourceCase& t : cases) {
    SCOPED_TRACE(std::string(t.number_text) + t.units);
    Dialogue run(t.number_text, 1);
    std::optional<UnitSpecFailure> failure = run.Source(t.units);
    if (failure) {
      ADD_FAILURE() << failure->Message();
      continue;
    }
    EXPECT_NEAR(run.c.Amount, t.base, 1e-12 * t.base);
    EXPECT_EQ(run.c.Vector, t.vector);
    EXPECT_EQ(run.echo.QuantityEcho, t.echo);
    EXPECT_EQ(run.echo.SourceUnitsText, std::string(t.echo).substr(std::string(t.number_text).size()));
  }
}

struct TargetCase {
  const char* number_text;
  const char* source;
  const char* target;
  const char* shown;
};

TEST(ParseUnitSpec, TargetNamesAgreeWithTheResult) {
  const TargetCase cases[] = {
      {"0.9144 ", "METRES", "FOOT", "Feet"},
      {"0.1524 ", "METRES", "FOOT", "Foot"},
      {"4828.032 ", "METRES", "MILE", "Miles"},
      {"804.672 ", "METRES", "MILES", "Mile"},
      {"2 ", "MILLIMETRES", "INCH", "Inch"},
      {"3 ", "INCH", "INCH", "Inches"},
      {"0.5 ", "CENTURY", "CENTURIES", "Century"},
      {"30 ", "METRES PER MINUTE", "METRES PER SECOND", "Metre PER Second"},
      {"4 ", "METRE^2", "METRE^2", "Metres^2"},
      {"0.5 ", "STOKES", "STOKES", "Stokes"},
      // Only the foot itself has the irregular plural.
      {"3 ", "FOOTCANDLE", "FOOTCANDLE", "FootCandles"},
      {"3 ", "FOOTPOUNDAL", "FOOTPOUNDAL", "FootPoundals"},
      // The irregular plurals agree with a power or PER after them too.
      {"3 ", "INCH^3", "INCH^3", "Inches^3"},
      {"2 ", "MILLIMETRE^2", "INCHES^2", "Inch^2"},
      {"0.05 ", "METRE^2", "FEET^2", "Foot^2"},
      {"0.5 ", "INCHES PER SECOND", "INCHES PER SECOND", "Inch PER Second"},
      // With several terms the last one ahead of PER agrees.
      {"1 ", "KILOWATT HOUR", "WATT HOUR", "Watt Hours"},
      {"1 ", "KILOWATT HOURS", "WATTS HOURS", "Watt Hours"},
      {"0.001 ", "KILOWATT HOUR", "WATTS HOURS", "Watt Hour"},
      {"3 ", "METRE METRE", "FOOT INCH", "Foot Inches"},
      {"30 ", "NEWTON METRE PER MINUTE", "NEWTON METRES PER SECOND", "Newton Metre PER Second"},
  };
  for (const TargetCase& t : cases) {
    SCOPED_TRACE(std::string(t.number_text) + t.source + " to " + t.target);
    Dialogue run(t.number_text, std::stod(t.number_text));
    if (run.Source(t.source) || run.Target(t.target)) {
      ADD_FAILURE() << "not parsed";
      continue;
    }
    EXPECT_TRUE(run.c.Vector.IsZero());
    parse::AgreeTargetPlural(run.c, run.echo);
    EXPECT_EQ(run.echo.TargetUnitsText, t.shown);
    EXPECT_FALSE(run.c.PluralFixed);
    EXPECT_EQ(run.c.texts.TargetPluralSuffix, "");
  }
}

TEST(ParseUnitSpec, TargetTermsScaleTheOtherWay) {
  Dialogue run("62 ", 62);
  ASSERT_FALSE(run.Source("MILES PER HOUR").has_value());
  ASSERT_FALSE(run.Target("KILOMETRES PER HOUR").has_value());
  EXPECT_NEAR(run.c.Amount, 99.779328, 1e-12);
  EXPECT_TRUE(run.c.Vector.IsZero());
  parse::AgreeTargetPlural(run.c, run.echo);
  EXPECT_EQ(run.echo.TargetUnitsText, "KiloMetres PER Hour");
  EXPECT_EQ(run.echo.QuantityEcho, "62 Miles PER Hour");
}

struct FailureCase {
  const char* units;
  const char* message;
};

TEST(ParseUnitSpec, FailuresNameTheTerm) {
  const FailureCase cases[] = {
      {"FOOT^0", "Power error in term `FOOT^0'"},
      {"MILE FOOT^ PER HOUR", "Power error in term `FOOT^'"},
      {"FOOT^X", "Power error in term `FOOT^X'"},
      {"FOOT^-0", "Power error in term `FOOT^-0'"},
      // A power is a number and nothing else, or the rest would be lost.
      {"FOOT^2X", "Power error in term `FOOT^2X'"},
      {"FOOT^2^3", "Power error in term `FOOT^2^3'"},
      {"^^^", "Power error in term `^^^'"},
      {"XYZ PER HOUR", "Undefined prefix OR unit within last input ` ... ?XYZ PER HOUR? ...'"},
      {"MILE XYZS^2  PER HOUR",
       "Undefined prefix OR unit within last input ` ... ?XYZ  PER HOUR? ...'"},
      {"KILO", "Undefined prefix OR unit within last input ` ... ?? ...'"},
      {"EOM", "Undefined prefix OR unit within last input ` ... ?OM? ...'"},
      {"^2 FOOT", "Undefined prefix OR unit within last input ` ... ? FOOT? ...'"},
      // The plural rules keep their word for everything else.
      // Not a plural; its US is taken for the qualifier and moved to the
      // front, where its letters are no prefix.
      {"RADIUS", "Undefined prefix OR unit within last input ` ... ?UsRADI? ...'"},
      {"MASS", "Undefined prefix OR unit within last input ` ... ?SS? ...'"},
      {"exit", "Undefined prefix OR unit within last input ` ... ?xit? ...'"},
  };
  for (const FailureCase& t : cases) {
    Dialogue run("2 ", 2);
    std::optional<UnitSpecFailure> failure = run.Source(t.units);
    ASSERT_TRUE(failure.has_value()) << t.units;
    EXPECT_EQ(failure->Message(), t.message);
  }
}

// Which unit a term names, and with which prefixes, or that it is refused.
// The unit is given by its catalogue row: one of the term is the prefixes
// over the row's factor.
TEST(ParseUnitSpec, TermsNameTheirUnitOrAreRefused) {
  struct Case {
    const char* term;
    const char* unit;  // nullptr: refused, naming the term as shown
    double prefixes;
    const char* shown;  // the echo, or the term in the refusal
  };
  const Case cases[] = {
      // National words are read before any prefix.
      {"CANADA_GALLON", "CanGallon", 1, "1 CanGallon"},
      {"CANADAPINT", "CanPint", 1, "1 CanPint"},
      {"CANADA_QUART", "CanQuart", 1, "1 CanQuart"},
      {"CANADA_CENTS", "CanCent", 1, "1 CanCent"},
      // A qualifier the rules wrote in is never read as prefixes.
      {"BRITISHFOOT", nullptr, 0, "UkFoot"},
      {"BRITISHMILE", nullptr, 0, "UkMILE"},
      {"UKFOOT", nullptr, 0, "UkFoot"},
      {"UKPINTUK", nullptr, 0, "UkPINTUK"},
      {"USECOND", "Second", 1e-6, "1 MicroSecond"},  // US names no unit: u as typed
      {"CANADAMILE", nullptr, 0, "CanMILE"},
      {"CUKFOOT", nullptr, 0, "CubicKFoot"},
      // ... but prefixes typed in front of one still count.
      {"KILO_USGALLON", "UsGallon", 1e3, "1 KiloUsGallon"},
      {"KILO_BRITISHGALLON", "UkGallon", 1e3, "1 KiloUkGallon"},
      {"MILLIHOURSIDEREAL", "SiderealHour", 1e-3, "1 MilliSiderealHour"},
      // A whole spelling the rules misroute keeps its unit; others keep
      // what the rules give.
      {"PASECOND", "PascalSecond", 1, "1 PascalSecond"},
      {"MOLE", "Mole", 1, "1 Mole"},
      {"HECTARE", "Hectare", 1, "1 Hectare"},
      {"MIN", "Minute", 1, "1 Minute"},
      // Prefixes in front of such a spelling are peeled as typed.
      {"KILOMIN", "Minute", 1e3, "1 KiloMinute"},
      {"HECTOMETRE", "Metre", 1e2, "1 HectoMetre"},
      {"KILOGRAIN", "Grain", 1e3, "1 KiloGrain"},
      {"KILOPARSEC", "Parsec", 1e3, "1 KiloParsec"},
      {"DECA_PINT", "UsPint", 10, "1 DecaUsPint"},
      {"A_FTUS", "UsSurveyFoot", 1e-18, "1 AttoUsSurveyFoot"},
      // PINT and QUART are the alias table's US units, as PT and QT are.
      {"PINT", "UsPint", 1, "1 UsPint"},
      {"PT", "UsPint", 1, "1 UsPint"},
      {"QUART", "UsQuart", 1, "1 UsQuart"},
      {"QT", "UsQuart", 1, "1 UsQuart"},
      {"CANPINT", "Pint", 1, "1 CanPint"},  // the catalogue's Pint is the Canadian one
      {"12FARADAY", "Carbon12Faraday", 1, "1 Carbon12Faraday"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.term);
    Dialogue run("1 ", 1);
    std::optional<UnitSpecFailure> failure = run.Source(t.term);
    if (!t.unit) {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->kind, UnitSpecFailure::Kind::UndefinedTerm);
      EXPECT_EQ(failure->term, t.shown);
      continue;
    }
    ASSERT_FALSE(failure.has_value()) << failure->Message();
    const catalogue::Unit& unit = Units().UnitTable[Units().FindUnit(t.unit).value()];
    EXPECT_DOUBLE_EQ(run.c.Amount, t.prefixes / unit.UnitFactor);
    EXPECT_EQ(run.c.Vector, unit.UnitExponents);
    EXPECT_EQ(run.echo.QuantityEcho, t.shown);
  }
}

// A national word or qualifier in front of or behind a catalogue name, with
// no prefix typed: either a unit reached without any prefix, or a refusal.
// A prefix in the result could only have been read from the letters of the
// qualifier or the name. Apart from that the mends change nothing here but
// whole spellings they list.
TEST(ParseUnitSpec, QualifiedNamesNeverReadQualifierLettersAsPrefixes) {
  const char* words[] = {"AMERICAN", "BRITISH", "CANADIAN", "CANADA", "ENGLISH",
                         "UNITEDKINGDOM", "UNITEDSTATES", "USA", "U.S.A.", "U.S.", "STATES",
                         "SOLAR", "AVERAGE", "AV", "MEAN", "CAN", "CUBIC", "CUBE", "CUBED", "CU",
                         "GREGORIAN", "GREG", "IMPERIAL", "IMP", "SIDEREAL", "SID", "SQUARE",
                         "SQ", "TROPICAL", "TROP", "UK", "US", "EMU", "ESU"};
  auto parse = [](const std::string& term, bool mends) {
    Dialogue d("1 ", 1);
    d.rules.Mends = mends;
    std::optional<UnitSpecFailure> failure = d.Source(term);
    return std::tuple(failure.has_value(), d.c.Amount, d.echo.SourceUnitsText);
  };
  int units_reached = 0;
  for (const catalogue::Unit& unit : Units().UnitTable) {
    const std::string name(unit.UnitName);
    for (const char* word : words) {
      for (std::string term : {word + name, word + ("_" + name), name + word, name + "_" + word}) {
        SCOPED_TRACE(term);
        auto [refused, amount, shown] = parse(term, true);
        if (!refused) {
          ++units_reached;
          std::optional<int> row = Units().FindUnit(shown);
          ASSERT_TRUE(row.has_value()) << "shown as " << shown;
          EXPECT_DOUBLE_EQ(amount * Units().UnitTable[*row].UnitFactor, 1.0);
        }
        std::string whole = term;
        std::erase(whole, '_');
        if (!parse::IsMendedSpelling(base::UpperCase(whole))) {
          EXPECT_EQ(parse(term, false), std::tuple(refused, amount, shown));
        }
      }
    }
  }
  EXPECT_GT(units_reached, 300);  // the qualified names of the catalogue among them
}

// The mend table's catalogue names are exactly those the rules alone lose:
// with the mends off, a name whose unit the rules do not reach (a row of the
// same factor and dimensions counts as its unit; a name the alias table
// lists counts as that entry's target) must be in the table, and every
// other name must not.
// Letters typed that begin both a qualifier and a prefix are the prefix
// when the qualifier reading names no unit and one peel leaves a whole
// name; letters the rules wrote, and readings of two peels, never are. The
// rules alone refuse them all.
TEST(ParseUnitSpec, APrefixTypedBeforeAQualifierIsReadAsTyped) {
  struct Case {
    const char* term;
    const char* unit;  // nullptr: refused, with the term as analysed
    const char* shown;
  };
  const Case cases[] = {
      {"USECOND", "Second", "1 MicroSecond"},
      {"USECONDS", "Second", "1 MicroSecond"},
      {"U_KIP", "Kip", "1 MicroKip"},
      {"USIEMENS", "Siemens", "1 MicroSiemens"},
      {"UKFOOT", nullptr, "UkFoot"},                   // two peels: U and K
      {"UKHOURSIDEREAL", nullptr, "SiderealUKHOUR"},
      {"BRITISHFOOT", nullptr, "UkFoot"},              // the rules wrote Uk
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.term);
    Dialogue run("1 ", 1);
    std::optional<UnitSpecFailure> failure = run.Source(t.term);
    if (!t.unit) {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->term, t.shown);
    } else {
      ASSERT_FALSE(failure.has_value()) << failure->Message();
      const catalogue::Unit& unit = Units().UnitTable[Units().FindUnit(t.unit).value()];
      EXPECT_DOUBLE_EQ(run.c.Amount, 1e-6 / unit.UnitFactor);
      EXPECT_EQ(run.echo.QuantityEcho, t.shown);
    }
    Dialogue strict("1 ", 1);
    strict.rules.Everyday = false;
    EXPECT_TRUE(strict.Source(t.term).has_value());
  }
}

TEST(ParseUnitSpec, TheMendTableHoldsTheCatalogueNamesTheRulesLose) {
  const auto& units = Units();
  auto same_unit = [&](int a, int b) {
    return units.UnitTable[a].UnitFactor == units.UnitTable[b].UnitFactor &&
           units.UnitTable[a].UnitExponents == units.UnitTable[b].UnitExponents;
  };
  for (int row = 0; row < static_cast<int>(units.UnitTable.size()); ++row) {
    const std::string name(units.UnitTable[row].UnitName);
    const std::string upper = base::UpperCase(name);
    int sound = row;
    if (std::optional<std::string_view> target = parse::AliasTarget(upper)) {
      std::optional<int> aliased = units.FindUnit(*target);
      if (aliased) sound = *aliased;
    }
    Dialogue d("1 ", 1);
    d.rules.Mends = false;
    d.rules.Everyday = false;  // the rules alone: the forms read GALLON as the US one
    bool lost = d.Source(name).has_value();
    if (!lost) {
      std::optional<int> reached = units.FindUnit(d.echo.SourceUnitsText);
      lost = !reached || !same_unit(*reached, sound) ||
             std::fabs(d.c.Amount * units.UnitTable[sound].UnitFactor - 1) > 1e-15;  // no prefix
    }
    EXPECT_EQ(lost, parse::IsMendedSpelling(upper)) << name << " reached " << d.echo.SourceUnitsText;
  }
}

TEST(ParseUnitSpec, AFailedTermLeavesTheTextsAsFarAsBuilt) {
  Dialogue source("2 ", 2);
  ASSERT_TRUE(source.Source("MILES PER HOUR XYZ").has_value());
  EXPECT_EQ(source.echo.QuantityEcho, "2 Miles PER Hour");
  EXPECT_EQ(source.echo.SourceUnitsText, "Miles PER Hour");

  Dialogue target("1 ", 1);
  ASSERT_FALSE(target.Source("FOOT").has_value());
  ASSERT_TRUE(target.Target("INCH FOOT^0").has_value());
  EXPECT_EQ(target.echo.TargetUnitsText, "Inches");  // fitted to the 12 inches so far
  EXPECT_EQ(target.echo.QuantityEcho, "1 Foot");
}

// A row made while the program runs has its double and no written form:
// it converts by the double, and a prefix without one likewise.
TEST(ParseUnitSpec, RowsWithoutAWrittenFactorConvertByTheirDouble) {
  const catalogue::Unit rows[] = {{"Widget", 4, V(1)}, {"Metre", 1, V(1)}};
  const catalogue::Prefix prefixes[] = {{"Kilo", 1000, 4}, {"k", 1000, 1}};
  catalogue::UnitCatalogue units;
  units.UnitTable = catalogue::UnitRows(rows);
  units.HighestUnit = 1;
  units.PrefixTable = prefixes;
  units.HighestPrefix = 1;
  testing_parse::KeyedAnswers answers;
  parse::Echo echo;
  Conversion c;
  c.NumberText = "2 ";
  c.Amount = 2;
  std::string line = "KILOWIDGET";
  ASSERT_FALSE(parse::ParseUnitSpec(line, c, echo, parse::ReadingRules{}, units, answers));
  EXPECT_EQ(c.Amount, 500);
  c.ConversionSide = parse::Side::Target;
  line = "METRE";
  ASSERT_FALSE(parse::ParseUnitSpec(line, c, echo, parse::ReadingRules{}, units, answers));
  EXPECT_EQ(c.Amount, 500);
}

TEST(ParseUnitSpec, OutOfRangeArithmeticIsARuntimeFault) {
  for (const char* units : {"FOOT^40000", "FOOT^1E300", "FOOT^-1E300", "FOOT^1E400", "METRE^40000"}) {
    Dialogue run("1 ", 1);
    EXPECT_THROW(run.Source(units), base::RuntimeFault) << units;
  }
}

TEST(ParseUnitSpec, LongAndManyTermsEndCleanly) {
  Dialogue run("1 ", 1);
  std::string many;
  for (int i = 0; i < 500; ++i) many += "METRE ";
  ASSERT_FALSE(run.Source(many + "PER PER PER").has_value());
  EXPECT_EQ(run.c.Vector, V(500));

  Dialogue longer("1 ", 1);
  std::optional<UnitSpecFailure> failure = longer.Source(std::string(250, 'Q'));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->term, std::string(250, 'Q'));
}

// One unit of every dimension group of the catalogue against its legal or
// standard definition, written here independently of the catalogue and
// converted through the parser both ways. Six significant digits: a factor
// off by a part in 10^5 fails. Where the catalogue deliberately keeps an
// older definition, the row says so and compares with that one.
TEST(ReferenceValues, OneUnitOfEveryDimensionGroup) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kFoot = 0.3048, kInch = 0.0254, kPound = 0.45359237;
  constexpr double kPoundForce = kPound * 9.80665;
  constexpr double kLight = 299792458.0;  // m/s, the esu-emu ratio
  struct Case {
    const char* source;
    const char* target;
    double value;  // one source unit in target units
  };
  const Case cases[] = {
      {"FOOT", "METRE", kFoot},
      {"MILE", "METRE", 5280 * kFoot},
      {"INCH", "METRE", kInch},
      {"ACRE", "METRE^2", 43560 * kFoot * kFoot},
      {"HECTARE", "METRE^2", 1e4},
      {"ROOD", "SQUAREPERCH", 40},                     // a quarter acre of 160 perches
      {"SQUAREPERCH", "SQUAREYARD", 30.25},            // the perch is 5.5 yards
      {"CALIBER", "INCH", 0.01},
      {"USGALLON", "METRE^3", 231 * kInch * kInch * kInch},
      {"IMPERIALGALLON", "LITRE", 4.54609},
      {"USBUSHEL", "INCH^3", 2150.42},
      {"POUND", "KILOGRAM", kPound},
      {"OUNCE", "GRAM", kPound * 1000 / 16},
      {"GRAIN", "GRAM", kPound * 1000 / 7000},
      {"HOUR", "SECOND", 3600},
      {"WEEK", "SECOND", 7 * 86400},
      {"DEGREE", "RADIAN", kPi / 180},  // the catalogue's factor is 1.4e-7 off pi
      {"SPHERE", "STERADIAN", 4 * kPi},
      {"USDOLLAR", "CANDOLLAR", 1.344},  // the default exchange rate
      {"USCENT", "USDOLLAR", 0.01},
      {"KNOT", "METRE PER SECOND", 1852.0 / 3600},
      {"GALILEO", "METRE PER SECOND^2", 0.01},
      {"POUNDFORCE", "NEWTON", kPoundForce},
      {"DYNE", "NEWTON", 1e-5},
      {"ATMOSPHERE", "PASCAL", 101325},
      {"PSI", "PASCAL", kPoundForce / (kInch * kInch)},
      {"BAR", "PASCAL", 1e5},
      {"CALORIE", "JOULE", 4.1868},  // the International Table calorie
      {"KILOWATTHOUR", "JOULE", 3.6e6},
      {"ERG", "JOULE", 1e-7},
      {"HORSEPOWER", "WATT", 746},  // the catalogue keeps the electrical horsepower
      {"POISE", "PASCALSECOND", 0.1},
      {"STOKES", "METRE^2 PER SECOND", 1e-4},
      {"TEX", "KILOGRAM PER METRE", 1e-6},
      {"GRAY", "JOULE PER KILOGRAM", 1},
      {"HERTZ", "RADIAN PER SECOND", 2 * kPi},  // a cycle is 2 pi radians
      {"CURIE", "BECQUEREL", 3.7e10},
      {"AMPEREHOUR", "COULOMB", 3600},
      {"STATAMPERE", "AMPERE", 1 / (10 * kLight)},
      {"AMPERE", "COULOMB PER SECOND", 1},
      {"STATVOLT", "VOLT", kLight * 1e-6},
      {"KILOHM", "OHM", 1000},
      {"STATOHM", "OHM", kLight * kLight * 1e-5},
      {"STATMHO", "SIEMENS", 1 / (kLight * kLight * 1e-5)},
      {"STATFARAD", "FARAD", 1 / (kLight * kLight * 1e-5)},
      {"EMUIND", "HENRY", 1e-9},
      {"MAXWELL", "WEBER", 1e-8},
      {"GAUSS", "TESLA", 1e-4},
      {"OERSTED", "AMPERE PER METRE", 1000 / (4 * kPi)},
      {"ROENTGEN", "COULOMB PER KILOGRAM", 2.58e-4},
      {"PHOT", "LUX", 1e4},
      {"FOOTCANDLE", "LUX", 1 / (kFoot * kFoot)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " to " + c.target);
    for (bool reverse : {false, true}) {
      Dialogue d("1 ", 1);
      ASSERT_FALSE(d.Source(reverse ? c.target : c.source));
      ASSERT_FALSE(d.Target(reverse ? c.source : c.target));
      EXPECT_TRUE(d.c.Vector.IsZero());
      double want = reverse ? 1 / c.value : c.value;
      EXPECT_NEAR(d.c.Amount / want, 1.0, 5e-7) << "got " << d.c.Amount << " want " << want;
    }
  }
}

TEST(MatchPrefix, LongFormsBeforeShortFormsInTableOrder) {
  struct Case {
    const char* term;
    std::optional<int> row;
    const char* shown;
  };
  for (Case t : {Case{"KILOMETRE", 10, "Kilo"}, Case{"kmetre", 11, "Kilo"},
                 Case{"MICROSECOND", 22, "Micro"}, Case{"MISECOND", 21, "Milli"},
                 Case{"USECOND", 23, "Micro"}, Case{"DAMETRE", 15, "Deca"},
                 Case{"DMETRE", 17, "Deci"}, Case{"DECAMETRE", 14, "Deca"},
                 Case{"DECIMETRE", 16, "Deci"}, Case{"PEMETRE", 3, "Peta"},
                 Case{"PMETRE", 27, "Pico"}, Case{"MAMETRE", 9, "Mega"},
                 Case{"EOM", 1, "Exa"}, Case{"METRE", std::nullopt, ""},
                 Case{"", std::nullopt, ""}}) {
    std::optional<int> row = parse::MatchPrefix(t.term, Units());
    EXPECT_EQ(row, t.row) << t.term;
    if (row) {
      EXPECT_EQ(parse::PrefixDisplayName(*row, Units()), t.shown) << t.term;
    }
  }
}

// Nothing of one conversion may reach the next: every text and value must
// be what a session meeting the conversion first gets. The same spellings
// come back in other states (another number, singular or plural forms,
// money, prefixes, a question's name), and again after many other
// spellings.
TEST(ParseUnitSpec, RememberedTermsGiveWhatAFreshSessionGives) {
  struct Case {
    std::string number_text;
    double amount;
    std::string source, target;
    std::string answer = "";  // to the question an ambiguous name asks
  };
  std::vector<Case> cases = {
      {"1 ", 1, "FOOT", "INCHES"},           {"2 ", 2, "FOOT", "INCHES"},
      {"0.5 ", 0.5, "FEET", "INCH"},         {"3 ", 3, "INCHES", "FOOT"},
      {"2 ", 2, "KILO_METRES", "MILES"},     {"1 ", 1, "KILO_METRES", "MILE"},
      {"1 ", 1, "MILE", "KILO_METRES"},      {"100 ", 100, "CENTURY", "YEARS"},
      {"1 ", 1, "CENTURY", "CENTURIES"},     {"5 ", 5, "US$", "CAN$"},
      {"1 ", 1, "CAN$", "US$"},              {"3 ", 3, "US$ PER HOUR", "CENTS PER MINUTE"},
      {"2 ", 2, "HOURS", "MIN"},             {"1 ", 1, "HOUR", "MINUTES"},
      {"1 ", 1, "SQUAREFOOT", "SQUAREINCHES"}, {"2 ", 2, "BOARDFOOT", "CUBICFEET"},
      // The question is asked every time: the second answer must count.
      {"1 ", 1, "GAMMA", "KILO_GRAMS", "C"}, {"1 ", 1, "GAMMA", "KILO_GRAMS", "S"},
      {"2 ", 2, "GAMMA", "MICRO_GRAMS", "C"},
      {"2 ", 2, "STOKES", "METRE^2 PER SECOND"}, {"1 ", 1, "MILLI_LITRES", "LITRES"},
  };
  auto convert = [](Dialogue& d, const Case& k) {
    if (!k.answer.empty()) d.answers.Press(k.answer);
    d.c = Conversion{};
    d.c.NumberText = k.number_text;
    d.c.Amount = k.amount;
    EXPECT_EQ(d.Source(k.source), std::nullopt) << k.source;
    EXPECT_EQ(d.Target(k.target), std::nullopt) << k.target;
    parse::AgreeTargetPlural(d.c, d.echo);
    return std::tuple(d.echo.QuantityEcho, d.echo.SourceUnitsText,
                      d.echo.TargetUnitsText, d.c.texts.SourceNumeratorText,
                      d.c.texts.TargetNumeratorText, d.c.Amount, d.c.Vector.Exponents, d.c.MoneyFlag,
                      d.c.PluralFixed);
  };
  // Spellings that differ only in case.
  std::vector<Case> fillers;
  for (int k = 0; k < 600; ++k) {
    std::string word = "METRES";
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((k >> i) & 1) word[i] = static_cast<char>(word[i] - 'A' + 'a');
    fillers.push_back({"2 ", 2, "KILO_" + word, "MILES"});
  }
  std::vector<Case> all = cases;
  all.insert(all.end(), fillers.begin(), fillers.end());
  all.insert(all.end(), cases.begin(), cases.end());

  Dialogue shared("", 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    Dialogue fresh("", 0);
    EXPECT_EQ(convert(shared, all[i]), convert(fresh, all[i]))
        << i << ": " << all[i].number_text << all[i].source << " to " << all[i].target;
  }
}

// Reset keeps the texts' room and must leave nothing else: a conversion
// taken through both sides of a parse compares equal, member by member,
// with a new one.
TEST(Conversion, ResetLeavesWhatANewOneHolds) {
  Dialogue d("2 ", 2);
  ASSERT_EQ(d.Source("KILO_METRES PER HOUR"), std::nullopt);
  ASSERT_EQ(d.Target("US$ PER SECOND^2"), std::nullopt);
  d.c.PluralFixed = true;
  d.c.texts.TargetPluralSuffix = "s";
  ASSERT_FALSE(d.c == Conversion{});
  d.c.Reset();
  EXPECT_TRUE(d.c == Conversion{});
}

// A number that begins a term: a whole term that is a number, or digits
// glued to the unit letters after them; a power or a second point right
// after the digits makes it neither.
TEST(NumberOfTerm, WholeNumbersAndDigitsGluedToAUnit) {
  struct Case {
    const char* term;
    std::optional<double> value;
    std::size_t length = 0;
  };
  const Case cases[] = {
      {"100", 100, 3},      {"2.5", 2.5, 3},      {".5", 0.5, 2},     {"1E3", 1000, 3},
      {"100km", 100, 3},    {"11in", 11, 2},      {"2.5HOURS", 2.5, 3}, {".5m", 0.5, 2},
      {"100^2", {}},        {"1.2.3", {}},        {"100/", {}},       {"km", {}},
      {"-100", {}},         {".", {}},            {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    std::optional<parse::TermNumber> number = parse::NumberOfTerm(c.term);
    ASSERT_EQ(number.has_value(), c.value.has_value());
    if (!number) continue;
    EXPECT_EQ(number->value, *c.value);
    EXPECT_EQ(number->length, c.length);
    EXPECT_EQ(number->text, std::string(c.term).substr(0, c.length));
  }
}

}  // namespace
