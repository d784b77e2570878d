// The dialogue's outcomes, checked as data: what a headless run is told for
// a few typed dialogues, without looking at the screen.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "console/scripted_terminal.h"
#include "console/block_rows.h"
#include "dialogue/outcome.h"
#include "dialogue/program.h"

namespace {

using dialogue::Outcome;

class Recorder final : public dialogue::OutcomeObserver {
 public:
  void Reported(const Outcome& outcome) override { outcomes.push_back(outcome); }
  dialogue::ReadAnswer Reading(console::Prompt prompt) override {
    reads.push_back(prompt);
    return dialogue::ReadAnswer::kRead;
  }
  void Awaiting(const dialogue::KeyWait& wait) override { waits.push_back(wait); }
  std::vector<dialogue::KeyWait> waits;
  std::vector<Outcome> outcomes;
  std::vector<console::Prompt> reads;
};

dialogue::Rows RowsOf(const dialogue::Block& block) { return console::LayOut(block); }

// Runs the program on the typed keys (the rate question answered with its
// default) until the keys run out or the exit command is typed.
Recorder Typed(const std::string& keys) {
  console::Screen screen;
  console::ScriptedTerminal terminal;
  console::Console console(screen, terminal);
  terminal.Type(keys);
  Recorder recorder;
  dialogue::Program program(console, std::string(), &recorder);
  try {
    program.Run();
  } catch (const console::InputEnded&) {
  }
  return recorder;
}

template <typename T>
const T& As(const Outcome& o) {
  EXPECT_TRUE(std::holds_alternative<T>(o)) << "outcome " << o.index();
  static const T none{};
  return std::holds_alternative<T>(o) ? std::get<T>(o) : none;
}

TEST(Outcomes, ConversionTemperatureAndReport) {
  Recorder r = Typed("3 FOOT\rINCHES\r-40 c\r? NEWTON\r");
  ASSERT_EQ(r.outcomes.size(), 4u);
  const auto& result = As<dialogue::Result>(r.outcomes[0]);
  EXPECT_EQ(result.kind, dialogue::Result::Kind::Conversion);
  EXPECT_EQ(result.value, 36);
  EXPECT_EQ(result.quantity, "3 Feet");
  EXPECT_EQ(result.target, "Inches");
  EXPECT_TRUE(result.exact);
  EXPECT_EQ(result.single, "3.600 000 E+01  ");
  ASSERT_EQ(RowsOf(result.rows).size(), 3u);
  EXPECT_EQ(RowsOf(result.rows)[2], "      x:  36 Inches,  (RAW answer!).");

  const auto& t = As<dialogue::Result>(r.outcomes[1]);
  EXPECT_EQ(t.kind, dialogue::Result::Kind::Temperature);
  EXPECT_EQ(t.scale, 'C');
  // -40 degrees are -40 in Fahrenheit, 233.15 K and 419.67 degrees Rankine.
  EXPECT_EQ(t.scales[0], -40);
  EXPECT_EQ(t.scales[1], -40);
  EXPECT_NEAR(t.scales[2], 233.15, 1e-9);
  EXPECT_NEAR(t.scales[3], 419.67, 1e-9);
  EXPECT_EQ(RowsOf(t.rows).size(), 4u);

  const auto& d = As<dialogue::Result>(r.outcomes[2]);
  EXPECT_EQ(d.kind, dialogue::Result::Kind::Dimensions);
  // A newton is a kilogram metre per second squared.
  EXPECT_EQ(d.exponents, (std::array<int16_t, 7>{1, 1, -2, 0, 0, 0, 0}));
  EXPECT_EQ(RowsOf(d.rows), (dialogue::Rows{"? Newton", "DISTANCE MASS PER TIME^2"}));

  EXPECT_FALSE(As<dialogue::RunEnd>(r.outcomes[3]).exit_command);
  using console::Prompt;
  EXPECT_EQ(r.reads, (std::vector<Prompt>{Prompt::kConvertWhat, Prompt::kConvertTo,
                                          Prompt::kConvertWhat, Prompt::kConvertWhat,
                                          Prompt::kConvertWhat}));
}

TEST(Outcomes, QuestionRefusalsAndNotes) {
  // CHAIN asks; R takes Ramsden's. The target refusals ask again at the
  // same prompt; ?E is a note; an exit command ends the run.
  Recorder r = Typed("1 CHAIN\rR2 KM\r-KM\r?e\rKILOGRAM\r3 FOOBAR\r?E\rx\r/\r");
  std::vector<std::size_t> kinds;
  for (const Outcome& o : r.outcomes) kinds.push_back(o.index());
  // Question, refusal x3, note, refusal, note, note, end.
  ASSERT_EQ(kinds, (std::vector<std::size_t>{2, 1, 1, 4, 1, 1, 4, 4, 6}));
  // The question was announced before its wait, with the key of its default.
  ASSERT_EQ(r.waits.size(), 1u);
  EXPECT_EQ(r.waits[0].kind, dialogue::KeyWait::Kind::Question);
  EXPECT_EQ(r.waits[0].default_key, "G");
  const auto& q = As<dialogue::Question>(r.outcomes[0]);
  EXPECT_EQ(q.key, "R");
  EXPECT_EQ(q.unit, "Ramden'sChain");
  using Kind = dialogue::Refusal::Kind;
  EXPECT_EQ(As<dialogue::Refusal>(r.outcomes[1]).kind, Kind::NumericPrefix);
  EXPECT_EQ(As<dialogue::Refusal>(r.outcomes[2]).kind, Kind::SignPrefix);
  EXPECT_EQ(As<dialogue::Note>(r.outcomes[3]).kind, dialogue::Note::Kind::Rate);
  const auto& incompatible = As<dialogue::Refusal>(r.outcomes[4]);
  EXPECT_EQ(incompatible.kind, Kind::Incompatible);
  EXPECT_EQ(RowsOf(incompatible.rows),
            (dialogue::Rows{"DISTANCE Dimension incompatibility", "MASS Dimension incompatibility"}));
  EXPECT_EQ(As<dialogue::Refusal>(r.outcomes[5]).kind, Kind::Unit);
  EXPECT_EQ(RowsOf(As<dialogue::Note>(r.outcomes[6]).rows)[0],
            "The SELECTED Exchange Rate was: 1 US_$ = 1.34400 Canadian OR Other Currency.");
  EXPECT_EQ(As<dialogue::Note>(r.outcomes[7]).kind, dialogue::Note::Kind::Reuse);
  EXPECT_TRUE(As<dialogue::RunEnd>(r.outcomes[8]).exit_command);
}

TEST(Outcomes, HelpPagesInRingOrderAndTheFaultTrap) {
  // ?5 shows the five definition pages one after another while Enter is
  // pressed; Escape on the third leaves. The overflow is a fault refusal.
  Recorder r = Typed("?5\r\r\r\x1b" "1E300*1E300 FOOT\r ");
  ASSERT_GE(r.outcomes.size(), 4u);
  std::vector<int> pages;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& page = As<dialogue::HelpPage>(r.outcomes[i]);
    pages.push_back(page.page);
    EXPECT_EQ(page.subject, 5);
    EXPECT_FALSE(page.last_of_subject);
    ASSERT_FALSE(page.rows.empty());
    EXPECT_TRUE(page.rows.back().starts_with("PRESS ENTER FOR PAGE")) << page.rows.back();
  }
  EXPECT_EQ(pages, (std::vector<int>{10, 11, 12}));
  using Wait = dialogue::KeyWait::Kind;
  ASSERT_EQ(r.waits.size(), 4u);
  EXPECT_EQ(r.waits[2].kind, Wait::HelpPage);
  EXPECT_EQ(r.waits[3].kind, Wait::Restart);
  const auto& fault = As<dialogue::Refusal>(r.outcomes[3]);
  EXPECT_EQ(fault.kind, dialogue::Refusal::Kind::Fault);
  EXPECT_EQ(RowsOf(fault.rows), (dialogue::Rows{"OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;",
                                        "Please, press any key to restart"}));
}

// A run that is told its outcomes keeps no line history: nothing would
// recall it.
TEST(Outcomes, AnObservedRunKeepsNoLineHistory) {
  console::Screen screen;
  console::ScriptedTerminal terminal;
  console::Console console(screen, terminal);
  terminal.Type("3 FOOT\rINCHES\r100 C\r");
  Recorder recorder;
  dialogue::Program program(console, std::string(), &recorder);
  EXPECT_THROW(program.Run(), console::InputEnded);
  EXPECT_EQ(recorder.outcomes.size(), 3u);
  EXPECT_EQ(console.History(console::Prompt::kConvertWhat).size(), 0u);
  EXPECT_EQ(console.History(console::Prompt::kConvertTo).size(), 0u);
}

}  // namespace
