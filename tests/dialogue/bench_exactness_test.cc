// The conversions of the benchmark set against answers worked out from the
// units' definitions: each raw answer is the double nearest the true one,
// so no pair can be less exact than before (when it was often off in the
// fifth digit, and by a bit or two where it was not).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/cli.h"
#include "support/shell_run.h"
#include "support/reference_units.h"

namespace {

using namespace reference;

double RawAnswer(const std::string& quantity, const std::string& target) {
  const testing_dialogue::ShellRun run = testing_dialogue::RunShell({"--json", quantity, target});
  const std::string& json = run.out;
  const std::size_t at = json.find("\"raw\":");
  EXPECT_NE(at, std::string::npos) << json << run.err;
  return at == std::string::npos ? 0 : std::strtod(json.c_str() + at + 6, nullptr);
}

long double U(const char* unit) {
  std::optional<long double> base = Base(unit);
  EXPECT_TRUE(base.has_value()) << unit;
  return base.value_or(0);
}

struct Pair {
  const char* quantity;
  const char* target;
  long double want;  // the true answer, from the definitions
};

TEST(BenchPairs, EachRawAnswerIsTheDoubleNearestTheTrueAnswer) {
  const long double hour = U("Hour");
  const Pair pairs[] = {
      {"62 MILES PER HOUR", "KILO_METRES PER HOUR", 62 * U("Mile") / 1000},
      {"3.8 KILO_GRAMS PER FOOT^2", "POUNDS PER INCH^2",
       3.8 * (1 / (U("Foot") * U("Foot"))) / (U("Pound") / (U("Inch") * U("Inch")))},
      {"2*3.5 FOOT^3", "LITRES", 7 * U("CubicFoot") / U("Litre")},
      {"1 ATMOSPHERE", "KILO_PASCALS", U("Atmosphere") / 1000},
      {"30 PSI", "BARS", 30 * U("PSI") / U("Bar")},
      {"1 KILOWATTHOUR", "MEGA_JOULES", U("KilowattHour") / 1e6L},
      {"5 NANO_METRES", "ANGSTROMS", 5e-9L / U("Angstrom")},
      {"60 MILLI_LITRES", "USFLUIDOUNCES", 60e-6L / kUsFluidOunce},
      {"1 USGALLON", "LITRES", kUsGallon / 1e-3L},
      {"20 NEWTON METRES", "FOOTPOUNDFORCES", 20 / U("FootPoundForce")},
      {"9.81 METRES PER SECOND^2", "FOOT PER SECOND^2", 9.81 / U("Foot")},
      {"1 ELECTRONVOLT", "JOULES", kElementaryCharge},
      {"500 MICRO_SECONDS", "MILLI_SECONDS", 0.5L},
      {"1 ACRE", "SQUAREMETRES", kAcre},
      {"1 KNOT", "METRES PER SECOND", 1852 / hour},
      {"750 TORR", "KILO_PASCALS", 750 * U("Torr") / 1000},
      {"12 KILO_GRAMS", "POUNDS", 12 / kPound},
      {"1 TROYOUNCE", "GRAMS", U("TroyOunce") * 1000},
      {"2 TONNES", "SHORTTONS", 2000 / U("ShortTon")},
      {"1 MEGA_WATTHOUR", "GIGA_JOULES", 3.6L},
      {"3 FURLONGS PER FORTNIGHT", "MILLI_METRES PER HOUR",
       3 * U("Furlong") / U("Fortnight") * 1000 * hour},
      {"100 KILO_METRES PER HOUR", "MILES PER HOUR", 100000 / kMile},
      {"1 CUBICMETRE", "USGALLONS", 1 / kUsGallon},
      {"250 GRAMS PER CUBICCENTIMETRE", "KILO_GRAMS PER LITRE", 250},
      {"45 DEGREES", "RADIANS", kPi / 4},
      {"100 USDOLLARS", "CANDOLLARS", 100 * 1.344},
      {"250 CANCENTS", "USDOLLARS", 250 / (100 * static_cast<long double>(1.344))},
      {"1 KILO_WATT", "FOOTPOUNDFORCES PER SECOND", 1000 / U("FootPoundForce")},
      {"3 MICRO_GRAMS", "MILLI_GRAMS", 3e-3L},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.quantity) + " to " + p.target);
    const double raw = RawAnswer(p.quantity, p.target);
    // Half a unit in the last place of the answer, and what the long double
    // reference may itself be off by.
    const long double half_ulp = std::ldexp(1.0L, std::ilogb(static_cast<double>(p.want)) - 53);
    EXPECT_LE(std::fabs(raw - p.want), half_ulp + std::fabs(p.want) * 1e-18L)
        << "raw " << raw << ", off by " << static_cast<double>((raw - p.want) / p.want);
  }
}

}  // namespace
