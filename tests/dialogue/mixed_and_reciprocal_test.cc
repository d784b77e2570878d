// Mixed targets and reciprocal conversions through the headless dialogue:
// the values against the units' legal definitions, and what the records say.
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

std::string Converse(const std::vector<std::string>& args, int* status = nullptr) {
  const testing_dialogue::ShellRun run = testing_dialogue::RunShell(args);
  if (status) *status = run.status;
  return run.out + run.err;
}

// The number after `key` in a JSON record.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

using reference::kFoot;
using reference::kInch;
using reference::kMile;
using reference::kPound;

struct MixedCase {
  const char* quantity;
  const char* target;
  long double value;      // the quantity in the last unit, from the definitions
  const char* parts;      // the JSON record's parts
};

// clang-format off
const MixedCase kMixed[] = {
  {"180 cm", "ft;in", 1.8L / kInch,
   R"("mixed":[{"unit":"Feet","value":5},{"unit":"Inches","value":10.8661417322835}])"},
  {"1 kg", "lb;oz", 16 / kPound,
   R"("mixed":[{"unit":"Pounds","value":2},{"unit":"Ounces","value":3.2739619495804}])"},
  {"1 MILE", "yd;ft;in", kMile / kInch,
   R"("mixed":[{"unit":"Yards","value":1760},{"unit":"Foot","value":0},{"unit":"Inch","value":0}])"},
  {"3725 SECONDS", "h;min;s", 3725,
   R"("mixed":[{"unit":"Hour","value":1},{"unit":"Minutes","value":2},{"unit":"Seconds","value":5}])"},
  {"(1-2.5) FEET", "FEET;INCHES", -1.5L * kFoot / kInch,
   R"("mixed":[{"unit":"Foot","value":-1},{"unit":"Inches","value":-6}])"},
};
// clang-format on

TEST(MixedTarget, PartsAndTheValueInTheLastUnit) {
  for (const MixedCase& c : kMixed) {
    SCOPED_TRACE(std::string(c.quantity) + " to " + c.target);
    const std::string json = Converse({"--json", c.quantity, c.target});
    EXPECT_NE(json.find(c.parts), std::string::npos) << json;
    EXPECT_NEAR(JsonNumber(json, "raw"), static_cast<double>(c.value),
                std::fabs(static_cast<double>(c.value)) * 1e-15)
        << json;
  }
}

TEST(MixedTarget, TheRowsSayTheMixedFormThenTheLastUnit) {
  const std::string rows = Converse({"180 cm", "ft;in"});
  EXPECT_EQ(rows,
            "180 CentiMetres\n"
            "Feet;Inches\n"
            " RESULT:  5 Feet 10.866 141 732 283 5   Inches;\n"
            "     or:  7.086 614 E+01  Inches,  (Single Precision);\n"
            "      x:  70.8661417322835 Inches,  (RAW answer!).\n");
  // Each name agrees with its own number, and a whole last part is marked exact.
  const std::string whole = Converse({"61 INCHES", "FEET;INCHES"});
  EXPECT_NE(whole.find(" RESULT:  5 Feet 1. Inch, (±Absolutely or effectively so);"),
            std::string::npos)
      << whole;
}

TEST(MixedTarget, TheNextTargetReusesTheMixedForm) {
  // "=" at the next CONVERT TO? gives the restated mixed target again.
  const testing_dialogue::ShellRun run =
      testing_dialogue::RunShell({"--batch"}, "5 FEET\nft;in\n2 METRES\n=\n");
  EXPECT_NE(run.out.find(" RESULT:  6 Feet 6.740 157 480 315   Inches;"), std::string::npos)
      << run.out << run.err;
}

TEST(MixedTarget, AQuestionOfAPartIsAskedOnce) {
  // CHAINS asks which chain; the parts are read again for their names as
  // their numbers ask, with the key first given. A mile is 80 chains of 66 feet.
  const std::string json = Converse({"--json", "1 MILE", "CHAINS;FEET"});
  std::size_t asked = 0;
  for (std::size_t at = json.find("\"row\":"); at != std::string::npos;
       at = json.find("\"row\":", at + 1))
    ++asked;
  EXPECT_EQ(asked, 1u) << json;
  EXPECT_NE(json.find(R"("mixed":[{"unit":"Gunter'sChains","value":80},{"unit":"Foot","value":0}])"),
            std::string::npos)
      << json;
}

struct ReciprocalCase {
  const char* quantity;
  const char* target;
  long double value;  // from the definitions
};

// clang-format off
const ReciprocalCase kReciprocals[] = {
  // US gallon: 231 cubic inches.
  {"30 MILES PER USGALLON", "LITRES PER KILO_METRE", 231 * kInch * kInch * kInch * 1e6L / (30 * kMile)},
  {"60 MILES PER HOUR", "MINUTES PER MILE", 1},
  {"4 METRES PER SECOND", "SECONDS PER KILO_METRE", 250},
  {"1 FOOT", "PER INCH", kInch / kFoot},
};
// clang-format on

TEST(ReciprocalConversion, TheTargetsDimensionsInverseTheQuantitys) {
  for (const ReciprocalCase& c : kReciprocals) {
    SCOPED_TRACE(std::string(c.quantity) + " to " + c.target);
    const std::string json = Converse({"--json", c.quantity, c.target});
    EXPECT_NE(json.find("\"reciprocal\":true"), std::string::npos) << json;
    EXPECT_NEAR(JsonNumber(json, "raw"), static_cast<double>(c.value),
                static_cast<double>(c.value) * 1e-15)
        << json;
    EXPECT_NE(Converse({c.quantity, c.target}).find("\n          (reciprocal conversion)\n"),
              std::string::npos);
  }
}

TEST(ReciprocalConversion, OnlyOutsideStrictAndOnlyForTheExactInverse) {
  int status = 0;
  EXPECT_NE(Converse({"--strict", "30 MILES PER USGALLON", "LITRES PER KILO_METRE"}, &status)
                .find("DISTANCE Dimension incompatibility"),
            std::string::npos);
  EXPECT_EQ(status, 1);
  EXPECT_NE(Converse({"2 METRES", "PER METRE^2"}, &status).find("DISTANCE Dimension incompatibility"),
            std::string::npos);
  EXPECT_EQ(status, 1);
  // A compatible pair says nothing of reciprocals.
  EXPECT_EQ(Converse({"--json", "1 FOOT", "INCHES"}).find("reciprocal"), std::string::npos);
}

}  // namespace
