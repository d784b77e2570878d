/*
 * Checks temperature conversion by its finished screen output. Each table case starts with a fresh
 * screen, draws the rows ConvertTemperature returns for its entries in turn, and compares the
 * screen with one expected block. It then checks that the cursor sits at the start of a blank row
 * just below that block. A separate test calls the conversion without a screen and expects a fault
 * when a converted value is too large.
 */
#include "convert/temperature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "console/block_rows.h"
#include "support/screen_rows.h"

namespace {

using S = convert::TemperatureScale;

// Both members go to ConvertTemperature as they stand, so keep the scale in step with the letter
// in the line by hand, as in S::Kelvin with "300 K".
struct Entry {
  S scale;
  const char* line;
};

// All entries of a case share one screen, so rows must hold every entry's block in drawing order.
// "0 K, then 100 C" lists 5 rows and then 4, which puts the cursor on row 10 at the end.
struct Case {
  const char* name;
  std::vector<Entry> entries;  // shown one after the other
  // One screen row per line, which also sets the expected cursor row. In the 1E20 C case the
  // Fahrenheit line would take 81 columns, so it is listed as two rows and the block counts 5, not
  // 4.
  const char* rows;            // the block from row 1
};

// clang-format off
const Case kCases[] = {
      {"100 C",
       {{S::Celsius, "100 C"}},
       R"(
         |A TEMPERATURE of                +100.0000 °C, (degree(s) CELSIUS):
         |                 =              +212.0000± °F, (degree(s) FAHRENHEIT),
         |                 =              +373.1500± KELVIN(s),
         |                 =              +671.6700± RANKINE(s).
       )"},
      {"300 K",
       {{S::Kelvin, "300 K"}},
       R"(
         |A TEMPERATURE of                +300.0000  KELVIN(s):
         |                 =               +26.8500± °C, (degree(s) CELSIUS),
         |                 =               +80.3300± °F, (degree(s) FAHRENHEIT),
         |                                +540.0000± RANKINE(s).
       )"},
      {"0 K, then 100 C has its marks again",
       {{S::Kelvin, "0 K"}, {S::Celsius, "100 C"}},
       R"(
         |A TEMPERATURE of                  0.0000  KELVIN(s):
         |                 =              -273.1500 °C, (degree(s) CELSIUS),
         |                 =              -459.6700 °F, (degree(s) FAHRENHEIT),
         |                                  0.0000 RANKINE(s).
         |                                THIS IS ABSOLUTE `0'
         |A TEMPERATURE of                +100.0000 °C, (degree(s) CELSIUS):
         |                 =              +212.0000± °F, (degree(s) FAHRENHEIT),
         |                 =              +373.1500± KELVIN(s),
         |                 =              +671.6700± RANKINE(s).
       )"},
      {"-273.15 C is absolute zero",
       {{S::Celsius, "-273.15 C"}},
       R"(
         |A TEMPERATURE of                -273.1500 °C, (degree(s) CELSIUS):
         |                 =              -459.6700 °F, (degree(s) FAHRENHEIT),
         |                 =                0.0000 KELVIN(s),
         |                 =                0.0000 RANKINE(s).
         |                                THIS IS ABSOLUTE `0'
       )"},
      {"-459.67 F is absolute zero",
       {{S::Fahrenheit, "-459.67 F"}},
       R"(
         |A TEMPERATURE of                -459.6700 °F, (degree(s) FAHRENHEIT):
         |                 =              -273.1500 °C, (degree(s) CELSIUS),
         |                 =                0.0000 KELVIN(s),
         |                 =                0.0000 RANKINE(s).
         |                                THIS IS ABSOLUTE `0'
       )"},
      {"-273.16 C is below it",
       {{S::Celsius, "-273.16 C"}},
       R"(
         |BELOW ABSOLUTE 0, (i.e., Which is  -273.15 °C, exactly),
         |                  (                -459.67 °F, exactly),
         |                  (                 0       Kelvin).
         |                  (                 0       Rankine).
       )"},
      {"0 C",
       {{S::Celsius, "0 C"}},
       R"(
         |A TEMPERATURE of                  0.0000 °C, (degree(s) CELSIUS):
         |                 =               +32.0000± °F, (degree(s) FAHRENHEIT),
         |                 =              +273.1500± KELVIN(s),
         |                 =              +491.6700± RANKINE(s).
       )"},
      {"491.67 R",
       {{S::Rankine, "491.67 R"}},
       R"(
         |A TEMPERATURE of                +491.6700  RANKINE(s):
         |                 =                +0.0000± °C, (degree(s) CELSIUS),
         |                 =               +32.0000± °F, (degree(s) FAHRENHEIT),
         |                 =              +273.1500± KELVIN(s).
       )"},
      {"1000000 R",
       {{S::Rankine, "1000000 R"}},
       R"(
         |A TEMPERATURE of          +1,000,000.0000  RANKINE(s):
         |                 =          +555,282.4056± °C, (degree(s) CELSIUS),
         |                 =          +999,540.3300± °F, (degree(s) FAHRENHEIT),
         |                 =          +555,555.5556± KELVIN(s).
       )"},
      {"-40 F",
       {{S::Fahrenheit, "-40 F"}},
       R"(
         |A TEMPERATURE of                 -40.0000 °F, (degree(s) FAHRENHEIT):
         |                 =               -40.0000± °C, (degree(s) CELSIUS),
         |                 =              +233.1500± KELVIN(s),
         |                 =              +419.6700± RANKINE(s).
       )"},
      {"-40 C",
       {{S::Celsius, "-40 C"}},
       R"(
         |A TEMPERATURE of                 -40.0000 °C, (degree(s) CELSIUS):
         |                 =               -40.0000± °F, (degree(s) FAHRENHEIT),
         |                 =              +233.1500± KELVIN(s),
         |                 =              +419.6700± RANKINE(s).
       )"},
      {"1E20 C overflows the masks",
       {{S::Celsius, "1E20 C"}},
       R"(
         |A TEMPERATURE of  %+100,000,000,000,000,000,000.0000 °C, (degree(s) CELSIUS):
         |                 =%+180,000,000,000,000,000,000.0000±
         | °F, (degree(s) FAHRENHEIT),
         |                 =%+100,000,000,000,000,000,000.0000± KELVIN(s),
         |                 =%+180,000,000,000,000,000,000.0000± RANKINE(s).
       )"},
};
// clang-format on

TEST(ConvertTemperature, ShowsAllFourScalesOrRefusesBelowAbsoluteZero) {
  for (const Case& c : kCases) {
    // The expectations below do not stop the loop, so the name is what tells which case a failure
    // belongs to.
    SCOPED_TRACE(c.name);
    // Must be made anew for each case: the checks count from row 1, and rows left by an earlier
    // case would shift them.
    console::Screen screen;
    // Drawing the entries without clearing between them shows that absolute zero leaves nothing
    // behind: after 0 K, the rows for 100 C carry their ± marks again.
    for (const Entry& entry : c.entries)
      console::Draw(screen, convert::ConvertTemperature(entry.scale, entry.line).rows);
    EXPECT_ROWS(screen, 1, c.rows);
    // Counted from the expected block, not from the returned rows, so a surplus or lacking row
    // shows up in the cursor check. A block of 4 rows expects row 5.
    int rows = static_cast<int>(testing_rows::ParseRows(c.rows).size());
    EXPECT_EQ(screen.Row(), rows + 1);
    EXPECT_EQ(screen.Column(), 1);
    // Catches text left under the block that the cursor position alone would not reveal.
    EXPECT_EQ(screen.RowText(rows + 1), testing_rows::Padded(""));
  }
}

}  // namespace

namespace {

// A value the number texts cannot hold faults before a row is made, so the
// error trap's lines follow the entry directly.
TEST(ConvertTemperature, AnInfiniteScaleValueFaultsBeforeAnyRow) {
  // 1E308 itself fits a double, whose largest value is about 1.798E308, but a scale with
  // Fahrenheit-sized degrees needs 1.8 times as much, 1.8E308, which becomes infinite.
  for (auto [scale, line] : {std::pair{S::Celsius, "1E308 C"}, std::pair{S::Kelvin, "1E308 K"}}) {
    // The fault has to come from the conversion call itself, since nothing is drawn here; another
    // exception type fails the test too.
    EXPECT_THROW(convert::ConvertTemperature(scale, line), base::RuntimeFault) << line;
  }
}

}  // namespace
