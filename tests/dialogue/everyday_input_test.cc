// Everyday input read as people mean it, through the shell: one table per
// form, each row a line and what --terse --batch gives for it (its value
// and unit, or its refusal), and where it matters what --strict gives,
// which is the rules' own reading.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/cli.h"
#include "support/shell_run.h"

namespace {

struct Row {
  std::string line;  // lines, each ended by Enter
  std::string shown;  // stdout and stderr, without the last line end
  std::optional<std::string> strict = std::nullopt;  // the same with --strict, where it matters
};

std::string Shell(std::vector<std::string> args, const std::string& line, bool terse = true) {
  args.push_back("--batch");
  if (terse) args.push_back("--terse");
  const testing_dialogue::ShellRun run = testing_dialogue::RunShell(args, line + "\n");
  std::string shown = run.out + run.err;
  if (shown.ends_with('\n')) shown.pop_back();
  return shown;
}

// The first row a record shows: the quantity as the screen's echo restates it.
std::string EchoRow(std::vector<std::string> args, const std::string& line) {
  std::string rows = Shell(std::move(args), line, false);
  return rows.substr(0, rows.find('\n'));
}

void ExpectReadings(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(Shell({}, row.line), row.shown);
    if (row.strict) {
      EXPECT_EQ(Shell({"--strict"}, row.line), *row.strict);
    }
  }
}

constexpr const char* kRefused = "kalidor: line 1: ";

std::string Refused(const std::string& message) { return kRefused + message; }

// A temperature names its target scale after TO or IN, however the scale is
// written, on either side: the value in the target scale. Without a
// connector the line is read as it always was.
TEST(EverydayInput, TemperaturesWithATarget) {
  const std::string unit = Refused("Undefined prefix OR unit within last input ` ... ?");
  const std::vector<Row> rows = {
      {"350 F to C", "176.6667 °C", "350 °C, 662 °F, 623.15 K, 1121.67 °R"},
      {"30 C in F", "86 °F", "-1.1111 °C, 30 °F, 272.0389 K, 489.67 °R"},
      {"30 degrees celsius in fahrenheit", "86 °F", "-1.1111 °C, 30 °F, 272.0389 K, 489.67 °R"},
      {"98.6 degrees fahrenheit in celsius", "37 °C"},
      {"300 K to F", "80.33 °F"},
      {"-40 C TO F", "-40 °F"},
      {"0 kelvin in celsius", "-273.15 °C"},
      {"37 °C to °F", "98.6 °F"},
      {"37 degC", "37 °C, 98.6 °F, 310.15 K, 558.27 °R", unit + "gC? ...'"},
      {"212 degF to deg C", "100 °C"},
      {"100 C", "100 °C, 212 °F, 373.15 K, 671.67 °R", "100 °C, 212 °F, 373.15 K, 671.67 °R"},
      {"100 C to METRES", Refused("A TEMPERATURE converts to C, F, K or R only; not to `METRES'")},
      {"100 F in FEET", Refused("A TEMPERATURE converts to C, F, K or R only; not to `FEET'")},
      // Nothing after the connector: the line as it stands.
      {"350 F to", unit + "o? ...'"},
      {"-500 C to F", Refused("BELOW ABSOLUTE 0, (i.e., Which is  -273.15 °C, exactly),")
                          .append("\n                  (                -459.67 °F, exactly),")
                          .append("\n                  (                 0       Kelvin).")
                          .append("\n                  (                 0       Rankine).")
                          },
  };
  ExpectReadings(rows);
}

// IN between a quantity with units and a unit text of its own is TO;
// anywhere else it is the inch.
TEST(EverydayInput, InAsAConnector) {
  const std::string no_target = "kalidor: the input ended where CONVERT TO? asks for a target";
  const std::vector<Row> rows = {
      {"3 ft in in", "36 Inches", no_target},
      {"2 km in m", "2000 Metres"},
      {"1 HOUR IN SECONDS", "3600 Seconds"},
      {"12 in to cm", "30.48 CentiMetres"},
      {"5 in", no_target},
      {"1 cup in", no_target},
      {"3 ft in XYZZY", Refused("Undefined prefix OR unit within last input ` ... ?XYZZY? ...'")},
  };
  ExpectReadings(rows);
}

// The quantity filter drops no character without a word: X between numbers
// is times, any other character no number has is named, a quantity without
// a digit keeps its guidance.
TEST(EverydayInput, TheQuantityFilterDropsNothingUnsaid) {
  const std::string no_target = "kalidor: the input ended where CONVERT TO? asks for a target";
  auto character = [](const char* c) {
    return Refused(std::string("Character `") + c +
                   "' is not allowed in a QUANTITY (a number or an expression)");
  };
  const std::vector<Row> rows = {
      {"2x3 M\nM", "6 Metres", "23 Metres"},
      {"2X3 M to M", "6 Metres"},
      {"(1+1)x(2+1) M to M", "6 Metres"},
      {"1.5x2 M to M", "3 Metres"},
      {"1e3 M to KM", "1 KiloMetre"},
      {"2d3 M to KM", "2 KiloMetres"},
      {"x3 M to M", character("x")},
      {"3x M to M", character("x")},
      {"$5 USD to USD", character("$")},
      {"5% FEET\nFEET", character("%"), "5 Feet"},
      {"3# FEET to FEET", character("#")},
      {"A1 FEET to FEET", character("A")},
      {"1_000 FEET to FEET", "1000 Feet"},
      {"_5 FEET to FEET", "5 Feet"},
  };
  ExpectReadings(rows);
  // No digit: the guidance the rules give, in both modes.
  const std::string guidance = Shell({}, "ABC FEET");
  EXPECT_TRUE(guidance.starts_with(Refused("A numeric input, NOT 0, is required;"))) << guidance;
  EXPECT_EQ(Shell({"--strict"}, "ABC FEET"), guidance);
}

// A comma groups thousands in well-formed groups; any other is refused with
// the number written with a point.
TEST(EverydayInput, DecimalCommasAreRefused) {
  auto comma = [](const char* typed, const char* pointed) {
    return Refused(std::string("A comma groups thousands only (1,000); `") + typed +
                   "': write `" + pointed + "'");
  };
  const std::vector<Row> rows = {
      {"1,000 FEET\nFEET", "1000 Feet", "1000 Feet"},
      {"12,345,678.5 M to M", "12345678.5 Metres"},
      {"(1,000+2,000) M to KM", "3 KiloMetres"},
      {"1,5 FEET\nINCHES", comma("1,5", "1.5"), "180 Inches"},
      {"3,14 M to M", comma("3,14", "3.14")},
      {"1,00 M to M", comma("1,00", "1.00")},
      {"1,0000 M to M", comma("1,0000", "1.0000")},
      {",5 M to M", comma(",5", ".5")},
      {"1.000,5 M to M", comma("1.000,5", "1000.5")},
      {"1,00,000 M to M", comma("1,00,000", "100000")},
      {"1,000.5,5 M to M", comma("1,000.5,5", "1000.55")},
      {"1,5 C", comma("1,5", "1.5"), "15 °C, 59 °F, 288.15 K, 518.67 °R"},
  };
  ExpectReadings(rows);
}

// A dimension's exponent stays whole: a power that leaves one fractional is
// the power error, which the rules alone would round.
TEST(EverydayInput, WholeExponentsOnly) {
  const std::vector<Row> rows = {
      {"1 METRE^1.5\nFEET^2", Refused("Power error in term `METRE^1.5'"), "10.7639104167097 Feet^2"},
      {"? METRE^0.5", Refused("Power error in term `METRE^0.5'"), ""},  // no dimensions
      {"4 SQUARE_METRE^0.5 to METRES", "4 Metres"},
      {"12 FOOT^-1 to PER INCH", "1  PER Inches"},
  };
  ExpectReadings(rows);
}

// The echo of a bracketed quantity restates it whole, and its value chooses
// the plural; the rules alone end the quantity at its first blank.
TEST(EverydayInput, TheEchoOfABracketedQuantity) {
  const std::vector<Row> rows = {
      {"(2 + 3) FEET\nINCHES", "(2 + 3) Feet", "(2 Foot"},
      {"(2+3) FEET\nINCHES", "(2+3) Feet", "(2+3) Foot"},
      {"[ 1 / 4 ] FOOT\nINCHES", "[ 1 / 4 ] Foot", "[ Foot"},
      {"{(1 + 1) * 3} MILES PER HOUR\nKMH", "{(1 + 1) * 3} Miles PER Hour"},
      {"2 FEET\nINCHES", "2 Feet", "2 Feet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(EchoRow({}, row.line), row.shown);
    if (row.strict) {
      EXPECT_EQ(EchoRow({"--strict"}, row.line), *row.strict);
    }
  }
  EXPECT_EQ(Shell({}, "(2 + 3) FEET to INCHES"), "60 Inches");
}

// The unqualified customary volumes are the US ones, as PINT, CUP and GAL
// always were; qualified words keep their system, and the echo names the
// unit read.
TEST(EverydayInput, OneSystemOfCustomaryVolumes) {
  const std::vector<Row> rows = {
      {"1 gallon\ngal", "1 UsGallon", "1.20094992550486 UsGallons"},  // 4.54609 L / 231 in^3
      {"1 gallon\npints", "8 UsPints", "9.60759940403884 UsPints"},
      {"2 GALLONS to QUARTS", "8 UsQuarts"},
      {"1 KILOGALLON to GAL", "1000 UsGallons"},
      {"1 peck to USPECK", "1 UsDryPeck"},
      {"1 fluid ounce to floz", "1 UsFluidOunce"},
      {"1 gill to USGILL", "1 UsGill"},
      {"1 minim to USMINIM", "1 UsMinim"},
      {"1 fluiddram to USFLUIDDRAM", "1 UsFluidDram"},
      {"1 tablespoon\nUSTABLESPOON", "1 UsTablespoon", "0.960759940403884 UsTablespoon"},  // half an imperial fl oz
      {"1 UKGALLON to UKGAL", "1 UkGallon"},
      {"1 IMPERIALGALLON to IMPERIALGALLONS", "1 ImperialGallon"},
      {"1 CANGALLON to CANGAL", "1 CanGallon"},
      {"1 BRITISHGALLON to UKGALLON", "1 UkGallon"},
  };
  ExpectReadings(rows);
  EXPECT_EQ(EchoRow({}, "1 gallon to litres"), "1 UsGallon");
  EXPECT_EQ(EchoRow({"--strict"}, "1 gallon\nlitres"), "1 Gallon");
}

// One US gallon in the kitchen measures, by their legal definitions (231
// cubic inches; the quart a quarter of it and so on down to the teaspoon,
// a sixth of a fluid ounce), typed as words and as symbols: each a whole
// number, exactly.
TEST(EverydayInput, TheUsGallonInKitchenMeasures) {
  struct Measure {
    const char* words;
    const char* symbols;
    double per_gallon;
  };
  const Measure measures[] = {
      {"quarts", "qt", 4},          {"pints", "pt", 8},          {"cups", "cup", 16},
      {"fluid ounces", "fl oz", 128}, {"tablespoons", "tbsp", 256}, {"teaspoons", "tsp", 768},
  };
  for (const Measure& m : measures) {
    for (const char* gallon : {"gallon", "gal"}) {
      for (const char* target : {m.words, m.symbols}) {
        const std::string line = std::string("1 ") + gallon + " to " + target;
        SCOPED_TRACE(line);
        const std::string shown = Shell({}, line);
        const double value = std::stod(shown);
        EXPECT_EQ(value, m.per_gallon) << shown;
        EXPECT_NE(shown.find(" Us"), std::string::npos) << shown;
      }
    }
  }
}

// A term with small letters is matched in its own case first: the SI
// prefix symbols on the unit symbols, and the everyday symbols; capitals
// alone keep the rules' reading.
TEST(EverydayInput, SymbolsInTheirCase) {
  const std::vector<Row> rows = {
      {"5 ms\ns", "0.005 Second", Refused("Undefined prefix OR unit within last input ` ... ?? ...'")},
      {"5 MS\nM", "5 Metres", "5 Metres"},
      {"5 ms to us", "5000 MicroSeconds"},
      {"1 Ms to s", "1000000 Seconds"},
      {"3 h to min", "180 Minutes"},
      {"1 keV\neV", "1000 ElectronVolts", "1000 ExaVolts"},
      {"1 nmi\nkm", "1.852 KiloMetres", "0.000000001609344 KiloMetre"},
      {"1 ct to g", "0.2 Gram"},
      {"90 deg to rad", "1.5707963267949 Radians"},  // pi / 2
      {"90 \xC2\xB0 to rad", "1.5707963267949 Radians"},  // °
      {"90 kph to mph", "55.9234073013601 Miles PER Hour"},
      {"10 kN to N", "10000 Newtons"},
      {"2 Nm to J", "2 Joules"},
      {"1 m2 to ft2", "10.7639104167097 Feet^2"},
      {"1 in3 to cm3", "16.387064 CentiMetres^3"},
      {"30 kt to kph", "55.56 KiloMetres PER Hour"},
      {"1 st to lb", "14 Pounds"},
      {"1 \xC3\x85 to nm", "0.1 NanoMetre"},  // Å
      {"3 fl oz to ml", "88.7205886875 MilliLitres"},  // 3/128 of 231 in^3
      {"1 gallon to fl oz", "128 UsFluidOunces"},
  };
  ExpectReadings(rows);
}

// A prefix letter typed before a qualifier's letters is the prefix where
// the qualifier names no unit and one peel leaves a whole name.
TEST(EverydayInput, APrefixLetterReadAsTyped) {
  const std::vector<Row> rows = {
      {"1 USECOND\nSECOND", "0.000001 Second",
       Refused("Undefined prefix OR unit within last input ` ... ?UsECOND? ...'")},
      {"2 U_KIP to KIP", "0.000002 Kip"},
      {"1 USIEMENS to SIEMENS", "0.000001 Siemens"},
      {"1 UKFOOT to FOOT", Refused("Undefined prefix OR unit within last input ` ... ?UkFoot? ...'")},
  };
  ExpectReadings(rows);
}

// A quantity may be a sum of parts of one dimension, each a number and its
// units; the echo restates every part. The values are the legal ones: the
// foot is 12 inches of 2.54 cm, the pound 16 ounces, the mile 5280 feet.
TEST(EverydayInput, MixedQuantities) {
  const std::string unit = Refused("Undefined prefix OR unit within last input ` ... ?");
  const std::vector<Row> rows = {
      {"5 FEET 3 INCHES to CENTI_METRES", "160.02 CentiMetres", unit + "3 INCHES to CENTIMETRES? ...'"},
      {"5 ft 11 in to cm", "180.34 CentiMetres", unit + "11 in to cm? ...'"},
      {"5 ft 11in to cm", "180.34 CentiMetres"},
      {"5 ft 11 in in cm", "180.34 CentiMetres"},
      {"1 HOUR 30 MINUTES to MINUTES", "90 Minutes", unit + "30 MINUTES to MINUTES? ...'"},
      {"1 h 30 min 15 s to s", "5415 Seconds"},
      {"2 lb 4 oz to oz", "36 Ounces", unit + "4 oz to oz? ...'"},
      {"1 mi 1 ft to ft", "5281 Feet"},
      {"100 USD 50 CAD to USD", "137.2024 UsDollars"},  // at the default rate of 1.344
      // Feet and inches with their marks.
      {"5'11\" to cm", "180.34 CentiMetres", unit + "o cm? ...'"},
      {"5' 11\" in in", "71 Inches"},
      {"6' to cm", "182.88 CentiMetres"},
      {"11\" to cm", "27.94 CentiMetres"},
      // A part of other dimensions is named; a ";" belongs to a target.
      {"5 FEET 3 POUNDS to cm", Refused("Mixed QUANTITY: `3 POUNDS' is MASS, not DISTANCE as `5 FEET'"),
       unit + "3 POUNDS to cm? ...'"},
      {"5 FEET 3 to cm", Refused("Mixed QUANTITY: `3' is DIMENSIONLESS, not DISTANCE as `5 FEET'")},
      {"1 HOUR 2 lb 4 oz to s", Refused("Mixed QUANTITY: `2 lb' is MASS, not TIME as `1 HOUR'")},
      {"5 FEET;3 INCHES to cm",
       Refused("A `;' is for a TARGET (FEET;INCHES); a mixed QUANTITY is 5 FEET 3 INCHES"),
       unit + ";3 INCHES to cm? ...'"},
      {"5 FEET 3 XYZ to cm", unit + "XYZ? ...'"},
  };
  ExpectReadings(rows);
  EXPECT_EQ(EchoRow({}, "5 ft 11 in to cm"), "5 Feet 11 Inches");
  EXPECT_EQ(EchoRow({}, "1 HOUR 30 MINUTES to s"), "1 Hour 30 Minutes");
  EXPECT_EQ(EchoRow({}, "1 FOOT 1 INCH to in"), "1 Foot 1 Inch");
  EXPECT_EQ(EchoRow({}, "5'11\" to cm"), "5 Feet 11 Inches");
  // The sum is exact where the units' ratios are: a sum in metres would
  // give 63361.00000000001 inches and 48.260000000000005 cm.
  EXPECT_NE(Shell({"--json"}, "1 mi 1 in to in", false).find("\"raw\":63361,"), std::string::npos);
  EXPECT_NE(Shell({"--json"}, "1 ft 7 in to cm", false).find("\"raw\":48.26,"), std::string::npos);
  // The refusal goes into the JSON record under its own kind.
  EXPECT_NE(Shell({"--json"}, "5 FEET 3 POUNDS to cm", false).find("\"kind\":\"mixed-quantity\""),
            std::string::npos);
}

// A number right after PER (or /) scales the unit after it, on either side;
// mpg is miles per US gallon, mpg UK per imperial gallon (4.54609 L).
TEST(EverydayInput, NumbersAfterPerAndFuelEconomy) {
  const std::string unit = Refused("Undefined prefix OR unit within last input ` ... ?");
  const std::string fault = Refused("OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;\n"
                                    "Please, press any key to restart");
  const std::vector<Row> rows = {
      {"8 L/100km to L PER KM", "0.08 Litre PER KiloMetre", unit + "L/100km to L PER KM? ...'"},
      {"8 LITRES PER 100 KM to LITRES PER KILO_METRE", "0.08 Litre PER KiloMetre"},
      {"8 L/100 km to L/100km", "8 Litres PER 100 KiloMetre"},
      {"0.08 L/km to LITRES PER 100 KM", "8 Litres PER 100 KiloMetre"},
      {"10 l per 100 miles to L PER KM", "6.21371192237334E-02 Litre PER KiloMetre"},
      {"2 KM PER 2.5 HOURS to km/h", "0.8 KiloMetre PER Hour"},
      {"1 FOOT PER 100 to FOOT", "0.01 Foot"},
      {"30 mpg to KM PER L", "12.7543112229082 KiloMetres PER Litre", unit + "mpg to KM PER L? ...'"},
      {"30 MPG to MILES PER USGALLON", "30 Miles PER UsGallon"},
      {"30 mpg UK to KM PER L", "10.6201856980394 KiloMetres PER Litre"},
      {"30 MPG uk to MILES PER UKGALLON", "30 Miles PER UkGallon"},
      {"? L/100km", "DISTANCE^2"},
      // Per nothing: the error trap, on either side.
      {"1 L/0km to L/km", fault},
      {"1 LITRE to LITRE PER 0 KM", fault},
  };
  ExpectReadings(rows);
  EXPECT_EQ(EchoRow({}, "8 L/100km to L/km"), "8 Litres PER 100 KiloMetre");
  EXPECT_EQ(EchoRow({}, "30 mpg to km/L"), "30 Miles PER UsGallon");
}

}  // namespace
