// Conversions whose answer is a short exact decimal give that decimal: in
// the RAW answer row, in JSON's value and raw, and in the terse form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/cli.h"
#include "support/shell_run.h"

namespace {

// Output comes first and error text after it, so a reader that starts at the front, as the terse
// check does, meets the answer before any message. The exit status is dropped: a refused
// conversion shows up as a missing or wrong number, with its message in the failure text.
std::string Run(const std::vector<std::string>& args) {
  const testing_dialogue::ShellRun run = testing_dialogue::RunShell(args);
  return run.out + run.err;
}

// The text after `key` up to the first of `ends`.
std::string After(const std::string& text, const std::string& key, const char* ends) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "(no " + key + ")";
  const std::size_t from = at + key.size();
  // When none of `ends` follows, the count is still far larger than the text, and substr stops at
  // the end of the string. With the key "x:  " and a blank as the end, "x:  12 Inches" gives "12".
  return text.substr(from, text.find_first_of(ends, from) - from);
}

// The expected texts write a double's exponent with D, which strtod does not know: it would read
// "1D-36" as 1. The copy taken by value is changed to "1E-36" first. Anything after the number is
// ignored.
double Number(std::string text) {
  std::replace(text.begin(), text.end(), 'D', 'E');
  return std::strtod(text.c_str(), nullptr);
}

// The raw text follows the row's own style, with no zero before the point (".9144") and D for the
// exponent, because it is compared as text as well as by value.
struct Pair {
  const char* quantity;
  const char* target;
  const char* raw;  // the RAW answer's number, as the row writes it
};

// The answer in every form of output.
void ExpectExact(const Pair& p) {
  // Every pair fails at the same few lines below, so the trace is what tells which pair it was.
  SCOPED_TRACE(std::string(p.quantity) + " to " + p.target);
  const std::string rows = Run({p.quantity, p.target});
  // Compared as text, so a stray last digit or a leading zero fails even where the value would
  // round to the same double.
  EXPECT_EQ(After(rows, "x:  ", " "), p.raw) << rows;
  const std::string json = Run({"--json", p.quantity, p.target});
  // JSON spells numbers its own way, so both sides are read back as doubles and must be equal with
  // no tolerance. Either a comma or the closing brace may end the field.
  EXPECT_EQ(Number(After(json, "\"raw\":", ",}")), Number(p.raw)) << json;
  EXPECT_EQ(Number(After(json, "\"value\":", ",}")), Number(p.raw)) << json;
  const std::string terse = Run({"--terse", p.quantity, p.target});
  // The terse number runs up to the first blank; with no blank the whole text is read.
  EXPECT_EQ(Number(terse.substr(0, terse.find(' '))), Number(p.raw)) << terse;
}

TEST(ExactPairs, ShortDecimalRatiosGiveTheirDecimal) {
  // The expected figures follow from the definitions: 60 miles an hour is 60 * 5280 / 3600 = 88
  // feet a second, and a pound-force is .45359237 * 9.80665 = 4.4482216152605 newtons.
  for (const Pair& p : {
           // Lengths, areas and volumes from the 1959 yard and pound.
           Pair{"1 FOOT", "INCHES", "12"},
           Pair{"1 MILE", "FEET", "5280"},
           Pair{"1 YARD", "METRES", ".9144"},
           Pair{"1 INCH", "MILLI_METRES", "25.4"},
           Pair{"1 FATHOM", "FEET", "6"},
           Pair{"1 FURLONG", "YARDS", "220"},
           Pair{"1 GUNTER'SCHAIN", "LINKS", "100"},
           Pair{"1 NAUTICALMILE", "METRES", "1852"},
           Pair{"1 ACRE", "SQUARE_FEET", "43560"},
           Pair{"1 SQUAREMILE", "ACRES", "640"},
           Pair{"1 TOWNSHIP", "SECTIONS", "36"},
           Pair{"1 CUBICFOOT", "CUBIC_INCHES", "1728"},
           Pair{"1 CUBICYARD", "CUBICFEET", "27"},
           Pair{"1 ACREFOOT", "CUBICFEET", "43560"},
           Pair{"1 US_GALLON", "CUBIC_INCHES", "231"},
           Pair{"10 US_GALLONS", "CUBIC_INCHES", "2310"},
           Pair{"1 USGALLON", "LITRES", "3.785411784"},
           Pair{"1 IMPERIALGALLON", "LITRES", "4.54609"},
           Pair{"1 USOILBARREL", "USGALLONS", "42"},
           Pair{"1 LITRE", "CUBICCENTIMETRES", "1000"},
           // Masses and forces.
           Pair{"1 POUND", "KILO_GRAMS", ".45359237"},
           Pair{"1 POUND", "GRAINS", "7000"},
           Pair{"1 TROYOUNCE", "GRAINS", "480"},
           Pair{"1 STONE", "POUNDS", "14"},
           Pair{"1 LONGTON", "POUNDS", "2240"},
           Pair{"1 KILOGRAMFORCE", "NEWTONS", "9.80665"},
           Pair{"1 POUNDFORCE", "NEWTONS", "4.4482216152605"},
           Pair{"1 KIP", "POUNDFORCES", "1000"},
           // Times, angles, speeds, pressures, energies.
           Pair{"1 HOUR", "SECONDS", "3600"},
           Pair{"1 DAY", "MINUTES", "1440"},
           Pair{"1 WEEK", "HOURS", "168"},
           Pair{"1 MILLENNIUM", "CALENDARYEARS", "1000"},
           Pair{"1 DEGREE", "ARCMINUTES", "60"},
           Pair{"90 DEGREES", "GRADS", "100"},
           Pair{"60 MILES PER HOUR", "FEET PER SECOND", "88"},
           Pair{"1 KNOT", "METRES PER HOUR", "1852"},
           Pair{"1 ATMOSPHERE", "PASCALS", "101325"},
           Pair{"1 ATMOSPHERE", "TORR", "760"},
           Pair{"1 KILOWATTHOUR", "JOULES", "3600000"},
           Pair{"1 ELECTRONVOLT", "JOULES", "1.602176634D-19"},
           Pair{"1 LIGHTYEAR", "KILO_METRES", "9460730472580.8"},
           Pair{"1 CANDOLLAR", "CANCENTS", "100"},
       })
    ExpectExact(p);
}

// Prefixes are powers of ten, added up over both sides and applied once.
TEST(ExactPairs, PrefixesAddTheirPowersOfTen) {
  // A power on the unit multiplies its prefix: a square kilometre is 10^6 square metres, and a
  // hectare is 10^4, which leaves 100. From atto to exa the sum is -18 - 18 = -36. Scaling in
  // several steps could round each time, since negative powers of ten have no exact double.
  for (const Pair& p : {
           Pair{"1 GIGAWATT", "MEGAWATTS", "1000"},
           Pair{"1 GIGAHERTZ", "HERTZ", "1000000000"},
           Pair{"1 KILOKILOMETRE", "METRES", "1000000"},
           Pair{"1 KILO_ELECTRONVOLT", "ELECTRONVOLTS", "1000"},
           Pair{"1 KILO_METRE^2", "HECTARES", "100"},
           Pair{"1 MILLI_METRE^3", "MICRO_LITRES", "1"},
           Pair{"3 NANO_SECONDS", "PICO_SECONDS", "3000"},
           Pair{"1 MEGA_WATTHOUR", "GIGA_JOULES", "3.6"},
           Pair{"1 ATTO_METRE", "EXA_METRES", "1D-36"},
       })
    ExpectExact(p);
}

// A gallon of each system in its own smaller measures, and the measures in
// each other, agree to the last digit.
TEST(ExactPairs, KitchenMeasuresAgreeAmongThemselves) {
  // The rows of one system must fit each other, so a changed figure may need others changed: 256
  // US tablespoons of 3 teaspoons make the 768, and 160 UK fluid ounces of 8 drachms make the
  // 1280. Equal names differ between systems, as with 128 fluid ounces to the US gallon and 160 to
  // the UK one.
  for (const Pair& p : {
           Pair{"1 USGALLON", "USQUARTS", "4"},
           Pair{"1 USGALLON", "USPINTS", "8"},
           Pair{"1 USGALLON", "USCUPS", "16"},
           Pair{"1 USGALLON", "USGILLS", "32"},
           Pair{"1 USGALLON", "USFLUIDOUNCES", "128"},
           Pair{"1 USGALLON", "USTABLESPOONS", "256"},
           Pair{"1 USGALLON", "USTEASPOONS", "768"},
           Pair{"1 USGALLON", "USFLUIDDRAMS", "1024"},
           Pair{"1 USGALLON", "USMINIMS", "61440"},
           Pair{"1 USPINT", "USCUPS", "2"},
           Pair{"1 USTABLESPOON", "USTEASPOONS", "3"},
           Pair{"1 USDRYBUSHEL", "USDRYPECKS", "4"},
           Pair{"1 USDRYBUSHEL", "USDRYQUARTS", "32"},
           Pair{"1 USDRYBUSHEL", "USDRYPINTS", "64"},
           Pair{"1 UKGALLON", "UKQUARTS", "4"},
           Pair{"1 UKGALLON", "UKPINTS", "8"},
           Pair{"1 UKGALLON", "UKGILLS", "32"},
           Pair{"1 UKGALLON", "UKFLUIDOUNCES", "160"},
           Pair{"1 UKGALLON", "UKFLUIDDRACHMS", "1280"},
           Pair{"1 UKGALLON", "UKMINIMS", "76800"},
           Pair{"1 UKGALLON", "UKCUPS", "20"},
           Pair{"1 UKBUSHEL", "UKPECKS", "4"},
           Pair{"1 UKTABLESPOON", "UKTEASPOONS", "5"},
           Pair{"1 IMPERIALGALLON", "IMPERIALQUARTS", "4"},
           Pair{"1 IMPERIALGALLON", "IMPERIALPINTS", "8"},
           Pair{"1 CANGALLON", "CANQUARTS", "4"},
           Pair{"1 CANGALLON", "CANPINTS", "8"},
           Pair{"1 CANGALLON", "CANFLUIDOUNCES", "160"},
           Pair{"1 CANGALLON", "CANCUPS", "20"},
           Pair{"1 CANGALLON", "CANTABLESPOONS", "320"},
           Pair{"1 CANGALLON", "CANTEASPOONS", "960"},
           Pair{"1 CANBUSHEL", "CANGALLONS", "8"},
       })
    ExpectExact(p);
}

}  // namespace
