// History and completion at the two prompts of the dialogue: the same
// screens as when the lines are typed out in full.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

const std::string kUp = console::key::Extended(console::key::kUp);

TEST(PromptHistory, EachPromptRecallsItsOwnLines) {
  Harness typed, recalled;
  for (Harness* h : {&typed, &recalled})
    h->Type("cls\r62 MILES PER HOUR\rKILO_METRES PER HOUR\r1 FOOT\rINCHES\rcls\r");
  typed.Type("62 MILES PER HOUR\rKILO_METRES PER HOUR\r");
  // CONVERT WHAT? offers its lines as typed, commands too (cls, 1 FOOT,
  // 62 MILES PER HOUR); CONVERT TO? the targets.
  for (int i = 0; i < 3; ++i) recalled.Press(kUp);
  recalled.Type("\r");
  recalled.Press(kUp);
  recalled.Press(kUp);
  recalled.Type("\r");
  EXPECT_EQ(recalled.screen().ToText(), typed.screen().ToText());
  EXPECT_EQ(recalled.memory().RawAnswer, "99.779328 KiloMetres PER Hour");
}

TEST(PromptHistory, RateQuestionKeepsNone) {
  Harness h = Harness::Bare();
  h.Type("2\r");
  h.Press(kUp);
  h.Type("1 FOOT\rINCH\r");
  EXPECT_EQ(h.memory().ExchangeRate, 2);
  EXPECT_EQ(h.memory().echo.QuantityEcho, "1 Foot");
}

TEST(PromptCompletion, CompletedNamesGiveTheScreensOfTypedOnes) {
  Harness typed, completed;
  typed.Type("cls\r1 BRITISHTHERMALUNIT\rJOULES\r");
  completed.Type("cls\r1 BRITISHT\t\rJOU\t\t\t\r");
  EXPECT_EQ(completed.screen().ToText(), typed.screen().ToText());
}

}  // namespace
