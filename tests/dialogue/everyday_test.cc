#include <gtest/gtest.h>

#include <string>

#include "console/terminal.h"
#include "support/dialogue_texts.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

// "QUANTITY to TARGET" at CONVERT WHAT? shows the CONVERT TO? exchange as if
// the target had been typed there (restated in catalogue names, as a typed
// one is), and the result follows.
TEST(EverydayDialogue, QuantityToTargetShowsTheConvertToExchange) {
  Harness h;
  h.Type("cls\r60 mph to km/h\r");
  EXPECT_ROWS(h.screen(), 1, R"(
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐                                                                |
    60 Miles PER Hour                                                               |
     CONVERT TO?                                                                    |
    KiloMetres PER Hour                                                             |
     RESULT:  96.560 64  KiloMetres PER Hour, (±Absolutely or effectively so);      |
         or:  9.656 064 E+01  KiloMetres PER Hour,  (Single Precision);             |
          x:  96.56064 KiloMetres PER Hour,  (RAW answer!).                        |
    ────────────────────────────────────────────────────────────────────────────────|
    ┌CONVERT WHAT? ┐                                                                |
  )");
  // What is kept reads back with the forms off.
  EXPECT_EQ(h.memory().LastConvertedEcho, "60 Miles PER Hour");
  EXPECT_EQ(h.memory().RawAnswer, "96.56064 KiloMetres PER Hour");
  // The target is offered again at the next CONVERT TO?, as a typed one is.
  h.Type("1 MILE\r\r");
  EXPECT_EQ(h.memory().echo.TargetUnitsText, "KiloMetre PER Hour");
}

// Up at CONVERT TO? recalls the target of the line as if it had been typed.
TEST(EverydayDialogue, TheSplitTargetIsRecalledAtConvertTo) {
  Harness h;
  h.Type("cls\r60 mph to km/h\r10 MPH\rFT PER SECOND\r10 MPH\r");
  const std::string up = console::key::Extended(console::key::kUp);
  h.Press(up);
  h.Press(up);
  h.Type("\r");
  EXPECT_EQ(h.memory().RawAnswer, "16.09344 KiloMetres PER Hour");
}

// The target is taken as CONVERT TO? takes a typed line: by its field, so
// that quotes go; with more than one field it is asked for again.
TEST(EverydayDialogue, TheSplitTargetIsReadAsAField) {
  Harness h;
  h.Type("cls\r3 FOOT to \"INCHES\"\r");
  EXPECT_ROW(h.screen(), 5, "Inches");
  EXPECT_EQ(h.memory().RawAnswer, "36 Inches");

  h.Type("cls\r3 FOOT to INCHES, FEET\r");
  EXPECT_ROWS(h.screen(), 3, R"(
    3 Feet                                                                          |
     CONVERT TO?                                                                    |
    INCHES, FEET                                                                    |
    Redo from start                                                                 |
  )");
  EXPECT_EQ(h.Row(), 7);  // the field read waits for the target
  h.Type("YARDS\r");
  EXPECT_EQ(h.memory().RawAnswer, "1 Yard");
}

// A refused quantity takes its target with it: the next prompt reads anew.
TEST(EverydayDialogue, ARefusedQuantityDropsItsTarget) {
  Harness h;
  h.Type("cls\r5 XYZ to FT\r");
  EXPECT_ROW(h.screen(), 4, "Undefined prefix OR unit within last input ` ... ?XYZ? ...'");
  EXPECT_ROW(h.screen(), 6, "┌CONVERT WHAT? ┐");
  EXPECT_EQ(h.Row(), 7);
}

// A temperature names its target scale after TO or IN: the block of the
// scale typed after the number, whatever the line ends with; a target that
// is no scale is refused by name. Strict mode reads the line whole, as the
// rules do: 100 F TO C is 100 degrees Celsius there.
TEST(EverydayDialogue, ATemperatureTakesItsTargetScale) {
  Harness h;
  h.Type("cls\r100 F to C\r");
  EXPECT_ROWS(h.screen(), 3, R"(
    100 F to C                                                                      |
    A TEMPERATURE of                +100.0000 °F, (degree(s) FAHRENHEIT):           |
                     =               +37.7778± °C, (degree(s) CELSIUS),             |
  )");
  h.Type("cls\r30 C in F\r");
  EXPECT_ROW(h.screen(), 5, "                 =               +86.0000± °F, (degree(s) FAHRENHEIT),");
  h.Type("cls\r100 C to METRES\r");
  EXPECT_ROW(h.screen(), 4, "A TEMPERATURE converts to C, F, K or R only; not to `METRES'");
  EXPECT_ROW(h.screen(), 6, "┌CONVERT WHAT? ┐");

  Harness strict = Harness::Strict();
  strict.Type("cls\r100 F to C\r");
  EXPECT_ROW(strict.screen(), 4, "A TEMPERATURE of                +100.0000 °C, (degree(s) CELSIUS):");
}

// With nothing after TO the line is a quantity line like any other.
TEST(EverydayDialogue, ToWithNothingAfterItIsAnUndefinedTerm) {
  Harness h;
  h.Type("cls\r5 FT to\r");
  EXPECT_ROW(h.screen(), 4, "Undefined prefix OR unit within last input ` ... ?o? ...'");
}

// Strict mode: the catalogue's vocabulary alone, and no split.
TEST(EverydayDialogue, StrictModeRefusesTheForms) {
  Harness h = Harness::Strict();
  h.Type("cls\r60 mph to km/h\r");
  EXPECT_ROW(h.screen(), 4, "Undefined prefix OR unit within last input ` ... ?mph to km/h? ...'");
  h.Type("cls\r60 MILES PER HOUR\rKILO_METRES PER HOUR\r");
  EXPECT_ROW(h.screen(), 6, " RESULT:  96.560 64  KiloMetres PER Hour, (±Absolutely or effectively so);");
}

}  // namespace
