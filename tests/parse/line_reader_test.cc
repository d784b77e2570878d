#include "parse/line_reader.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "parse/unit_text_check.h"

#include <optional>
#include <string>

namespace {

using parse::QuantityLine;
using parse::TargetLine;
using S = parse::TemperatureScale;
using K = QuantityLine::Kind;

struct WhatCase {
  const char* line;
  K kind;
  const char* quantity = "";  // the analysed text, quantity characters only
  std::optional<std::string> target = std::nullopt;
  std::optional<std::string> field = std::nullopt;
  S scale = S::Celsius;
  int subject = 0;
};

// clang-format off
const WhatCase kWhat[] = {
  // Commands, tried before anything else.
  {"/", K::Exit}, {"\\ ", K::Exit}, {"\x1B", K::Exit},
  // The words people leave with, and Ctrl-D on an empty line, in any case.
  {"quit", K::Exit}, {"EXIT", K::Exit}, {"Q", K::Exit}, {"q", K::Exit}, {"\x04", K::Exit},
  {"QQ", K::InputError}, {"QUITS", K::InputError},
  {"=", K::Reuse}, {"", K::Reuse},
  {"'", K::EchoReuse},
  {"x", K::AnswerReuse}, {"Answer", K::AnswerReuse}, {"RESULT", K::AnswerReuse},
  {"cls", K::Clear}, {"CS", K::Clear},
  {"?e", K::Rate}, {"? E", K::Rate},
  {"?", K::Help, "", {}, {}, S::Celsius, 2}, {"help", K::Help, "", {}, {}, S::Celsius, 2},
  {"? 4", K::Help, "", {}, {}, S::Celsius, 4}, {"?6", K::Help, "", {}, {}, S::Celsius, 6},
  // Quantities: the characters before the first blank are filtered.
  {"3 FOOT", K::Conversion, "3 FOOT"},
  {"2x3 M", K::Conversion, "2*3 M"},      // X between numbers is times
  {"2$ M", K::QuantityCharacter},         // no character is dropped unsaid
  {"1,5 M", K::DecimalComma},
  {"1,000 M", K::Conversion, "1000 M"},
  {"1_000 FEET", K::Conversion, "1000 FEET"},
  {"FEET", K::InputError}, {"3 ", K::InputError}, {"3FEET", K::InputError},
  {"-5 FEET", K::NegativeSign, "-5 FEET"},
  {"? WATT", K::DimensionRequest, "? WATT"},
  // A line ending in a scale is a temperature, read whole.
  {"100 C", K::Temperature, "100 C", {}, {}, S::Celsius},
  {"-40 fahrenheit", K::Temperature, "-40 fahrenheit", {}, {}, S::Fahrenheit},
  {"20 C to F", K::Temperature, "20 C", {}, {}, S::Celsius},
  {"300 KELVIN", K::Temperature, "300 KELVIN", {}, {}, S::Kelvin},
  // CC is cubic centimetres, whatever it ends with.
  {"5 CC", K::Conversion, "5 CC"},
  // QUANTITY to TARGET, split at the last TO between blanks.
  {"5 km to miles", K::Conversion, "5 km", "miles", "miles"},
  {"1 TO to TO", K::Conversion, "1 TO", "TO", "TO"},
  {"3 FOOT to \"INCHES\"", K::Conversion, "3 FOOT", "\"INCHES\"", "INCHES"},
  {"3 FOOT to A,B", K::Conversion, "3 FOOT", "A,B", std::nullopt},
  {"100 C to FEET", K::TemperatureTarget, "100 C"},
  // A dimensions request is read whole: its "to" is a unit term.
  {"? WATT to JOULE", K::DimensionRequest, "? WATT to JOULE"},
  {"5 km to", K::Conversion, "5 km to"},
  // Feet and inches with their marks are the mixed quantity, the whole
  // quantity so written or nothing.
  {"5'11\"", K::Conversion, "5 FEET 11 INCHES"},
  {"5' 11\" to cm", K::Conversion, "5 FEET 11 INCHES", "cm", "cm"},
  {"6'", K::Conversion, "6 FEET"}, {"11\"", K::Conversion, "11 INCHES"},
  {"5'11", K::InputError}, {"5'11\" FEET", K::QuantityCharacter},
  {"'5", K::InputError},
  // A ";" joins a target's units, never a quantity's parts.
  {"5 FEET;3 INCHES", K::QuantitySemicolon}, {"5 ft;in to cm", K::QuantitySemicolon, "", "cm", "cm"},
};
// clang-format on

TEST(ReadQuantityLine, SaysWhatALineIs) {
  for (const WhatCase& c : kWhat) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
    QuantityLine read = parse::ReadQuantityLine(c.line, {});
    EXPECT_EQ(read.kind, c.kind);
    if (c.kind == K::Help) {
      EXPECT_EQ(read.help_subject, c.subject);
    }
    if (c.kind == K::Temperature) {
      EXPECT_EQ(read.scale, c.scale);
    }
    if (*c.quantity) {
      EXPECT_EQ(read.quantity, c.quantity);
    }
    EXPECT_EQ(read.target, c.target);
    EXPECT_EQ(read.target_field, c.field);
  }
}

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  return units;
}

// A temperature names its target scale after TO or IN, in any of the ways
// people write a scale, on both sides; the scale after the number is the
// input. A target that is no scale refuses the line, where TO or IN is a
// connector.
TEST(ReadQuantityLine, ATemperatureNamesItsTargetScale) {
  struct Case {
    const char* line;
    K kind;
    S scale;
    std::optional<S> target;
    const char* refused = "";
  };
  // clang-format off
  const Case cases[] = {
    {"350 F to C", K::Temperature, S::Fahrenheit, S::Celsius},
    {"30 C in F", K::Temperature, S::Celsius, S::Fahrenheit},
    {"300 K to F", K::Temperature, S::Kelvin, S::Fahrenheit},
    {"-40 f TO c", K::Temperature, S::Fahrenheit, S::Celsius},
    {"98.6 degrees fahrenheit in celsius", K::Temperature, S::Fahrenheit, S::Celsius},
    {"30 degrees celsius in fahrenheit", K::Temperature, S::Celsius, S::Fahrenheit},
    {"37 \xF8""C to \xF8""F", K::Temperature, S::Celsius, S::Fahrenheit},  // °C to °F
    {"37 degC in degF", K::Temperature, S::Celsius, S::Fahrenheit},
    {"37 deg C to deg F", K::Temperature, S::Celsius, S::Fahrenheit},
    {"37 DEGREES C to DEGREES F", K::Temperature, S::Celsius, S::Fahrenheit},
    {"0 celsius to kelvin", K::Temperature, S::Celsius, S::Kelvin},
    {"500 rankine in kelvins", K::Temperature, S::Rankine, S::Kelvin},
    // No connector: the line ends in a scale, as always.
    {"100 C", K::Temperature, S::Celsius, std::nullopt},
    {"37 degC", K::Temperature, S::Celsius, std::nullopt},
    {"37 \xF8""F", K::Temperature, S::Fahrenheit, std::nullopt},
    // Nothing after the connector: the line as it stands.
    {"350 F to", K::Conversion, S::Celsius, std::nullopt},
    // A target that is no scale.
    {"100 C to METRES", K::TemperatureTarget, S::Celsius, std::nullopt, "METRES"},
    {"100 C to degrees", K::TemperatureTarget, S::Celsius, std::nullopt, "degrees"},
    {"100 C in METRES", K::TemperatureTarget, S::Celsius, std::nullopt, "METRES"},
    {"100 C in XYZZY", K::Conversion, S::Celsius, std::nullopt},  // no connector: XYZZY is no unit
  };
  // clang-format on
  const parse::CatalogueUnitCheck check(Units(), {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    QuantityLine read = parse::ReadQuantityLine(c.line, {true, true, &check});
    EXPECT_EQ(read.kind, c.kind);
    if (c.kind == K::Temperature) {
      EXPECT_EQ(read.scale, c.scale);
    }
    EXPECT_EQ(read.target_scale, c.target);
    EXPECT_EQ(read.refused_text, c.refused);
    EXPECT_FALSE(read.target);
    // Strict: the line ends with C, F, K or R or it is no temperature.
    QuantityLine strict = parse::ReadQuantityLine(c.line, {false, true, &check});
    EXPECT_FALSE(strict.target_scale);
    EXPECT_NE(strict.kind, K::TemperatureTarget);
  }
  EXPECT_EQ(parse::ReadQuantityLine("100 F to C", {false, true}).scale, S::Celsius);
  EXPECT_EQ(parse::ReadQuantityLine("37 degC", {false, true}).kind, K::Conversion);
}

// IN joins a quantity with units to a unit text of its own; anywhere else
// it is the inch.
TEST(ReadQuantityLine, InIsAConnectorBetweenTwoUnitTexts) {
  struct Case {
    const char* line;
    const char* quantity;
    std::optional<std::string> target;
  };
  // clang-format off
  const Case cases[] = {
    {"1 cup in tbsp", "1 cup", "tbsp"},
    {"3 tablespoons in teaspoons", "3 tablespoons", "teaspoons"},
    {"3 ft in in", "3 ft", "in"},
    {"2 KM IN MILES", "2 KM", "MILES"},
    {"5 in", "5 in", std::nullopt},                     // no text after it
    {"1 cup in", "1 cup in", std::nullopt},
    {"12 in to cm", "12 in", "cm"},                     // TO splits first
    {"12 in cm", "12 in cm", std::nullopt},             // no quantity with units before it
    {"1 cup in XYZZY", "1 cup in XYZZY", std::nullopt}, // no unit text after it
    {"1 XYZZY in cm", "1 XYZZY in cm", std::nullopt},
    {"180 cm in ft;in", "180 cm", "ft;in"},             // a mixed target: each part units
  };
  // clang-format on
  const parse::CatalogueUnitCheck check(Units(), {});
  // A target with a part that is no unit is no target: the line is all
  // quantity, and its ";" is refused there.
  EXPECT_EQ(parse::ReadQuantityLine("180 cm in ft;XYZZY", {true, true, &check}).kind,
            K::QuantitySemicolon);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    QuantityLine read = parse::ReadQuantityLine(c.line, {true, true, &check});
    EXPECT_EQ(read.kind, K::Conversion);
    EXPECT_EQ(read.quantity, c.quantity);
    EXPECT_EQ(read.target, c.target);
    // Without the forms, or without a catalogue to ask, IN is the inch.
    EXPECT_EQ(parse::ReadQuantityLine(c.line, {false, true, &check}).target, std::nullopt);
    if (std::string(c.line).find(" to ") == std::string::npos) {
      EXPECT_EQ(parse::ReadQuantityLine(c.line, {true, true}).target, std::nullopt);
    }
  }
}

// Without everyday notation the filter drops what is no quantity character,
// as the rules say.
TEST(ReadQuantityLine, TheRulesFilterTheQuantitySilently) {
  for (const char* line : {"2x3 M", "2$3 M", "1,5 M"}) {
    QuantityLine read = parse::ReadQuantityLine(line, {false, true});
    EXPECT_EQ(read.kind, K::Conversion) << line;
    EXPECT_EQ(read.quantity, std::string(line).erase(1, 1)) << line;
  }
}

TEST(ReadQuantityLine, SplitsOnlyWithEverydayNotationAndWhenAsked) {
  for (parse::ReadingOptions options : {parse::ReadingOptions{false, true},
                                        parse::ReadingOptions{true, false}}) {
    QuantityLine read = parse::ReadQuantityLine("5 km to miles", options);
    EXPECT_EQ(read.kind, K::Conversion);
    EXPECT_EQ(read.quantity, "5 km to miles");
    EXPECT_FALSE(read.target);
  }
}

TEST(ReadQuantityLine, AStoredTextIsNotReadAsReuseAgain) {
  EXPECT_EQ(parse::ReadQuantityLine("", {}, true).kind, K::InputError);
  EXPECT_EQ(parse::ReadQuantityLine("=", {}, true).kind, K::InputError);
  EXPECT_EQ(parse::ReadQuantityLine("36 Inches", {}, true).kind, K::Conversion);
}

struct ToCase {
  const char* line;
  TargetLine::Kind kind;
  const char* units = "";
  int subject = 0;
};

using T = TargetLine::Kind;
// clang-format off
const ToCase kTo[] = {
  {"3 FEET", T::NumericPrefix}, {"-FEET", T::SignPrefix}, {"+FEET", T::SignPrefix},
  {"?E", T::Rate}, {"cls", T::Clear}, {"?3", T::Help, "", 3}, {"HELP", T::Help, "", 2},
  {"=", T::Reuse}, {"", T::Reuse}, {"'", T::EchoReuse},
  {"? KILO_WATT", T::DimensionRequest, " KILOWATT"},
  {"/", T::Exit, "/"}, {"END", T::Exit, "END"}, {"E_X_I_T", T::Exit, "EXIT"},
  {"end", T::Exit, "end"}, {"Exit", T::Exit, "Exit"}, {"\x04", T::Exit, "\x04"},
  {"ENDS", T::Units, "ENDS"},
  {"KILO_METRES PER HOUR", T::Units, "KILOMETRES PER HOUR"},
  {"CCS", T::Units, "CubicCentiMetres"}, {"cc PER SECOND", T::Units, "CubicCentiMetre PER SECOND"},
};
// clang-format on

TEST(ReadTargetLine, SaysWhatALineIs) {
  for (const ToCase& c : kTo) {
    SCOPED_TRACE(c.line);
    TargetLine read = parse::ReadTargetLine(c.line);
    EXPECT_EQ(read.kind, c.kind);
    if (*c.units) {
      EXPECT_EQ(read.units, c.units);
    }
    if (c.kind == T::Help) {
      EXPECT_EQ(read.help_subject, c.subject);
    }
  }
  // The previous target standing in for "=" is read as units, not again.
  EXPECT_EQ(parse::ReadTargetLine("", true).kind, T::Units);
}

}  // namespace

namespace {

struct MixedCase {
  const char* line;
  std::vector<std::string> parts;  // empty: no mixed target
};

// clang-format off
const MixedCase kMixed[] = {
  {"FEET;INCHES",            {"FEET", "INCHES"}},
  {" ft ; in ",              {"ft", "in"}},
  {"h;min;s",                {"h", "min", "s"}},
  {"KILO_METRE;METRE",       {"KILOMETRE", "METRE"}},   // underscores go, as in any target
  {"cc;ml",                  {"CubicCentiMetre", "ml"}},
  {"ft;CCS",                 {"ft", "CubicCentiMetres"}},  // each part is a target of its own
  {";in",                    {"", "in"}},                 // kept empty, for the refusal
  {"ft;",                    {"ft", ""}},
  {"ft;;in",                 {"ft", "", "in"}},
  {"FEET",                   {}},
};
// clang-format on

TEST(ReadTargetLine, ASemicolonJoinsTheUnitsOfAMixedTarget) {
  for (const MixedCase& c : kMixed) {
    SCOPED_TRACE(c.line);
    TargetLine read = parse::ReadTargetLine(c.line);
    EXPECT_EQ(read.kind, c.parts.empty() ? TargetLine::Kind::Units : TargetLine::Kind::Mixed);
    EXPECT_EQ(read.parts, c.parts);
  }
}

TEST(ReadTargetLine, StrictReadsASemicolonAsPartOfTheUnits) {
  TargetLine read = parse::ReadTargetLine("FEET;INCHES", false, false);
  EXPECT_EQ(read.kind, TargetLine::Kind::Units);
  EXPECT_EQ(read.units, "FEET;INCHES");
  EXPECT_TRUE(read.parts.empty());
  // The commands and exits come first, mixed or not.
  EXPECT_EQ(parse::ReadTargetLine("/;in").kind, TargetLine::Kind::Exit);
  EXPECT_EQ(parse::ReadTargetLine("5 ft;in").kind, TargetLine::Kind::NumericPrefix);
}

}  // namespace
