#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using testing_dialogue::Harness;

struct Snapshot {
  std::string text;
  std::vector<int> colours;
  int row, column;
  bool after_end, exited;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Harness& h) {
  Snapshot s{h.screen().ToText(), {}, h.screen().Row(), h.screen().Column(),
             h.screen().AfterEnd(), h.Exited()};
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column)
      s.colours.push_back(h.screen().At(row, column).foreground);
  return s;
}

// The keys typed after start-up. Each is typed whole once, then split in two
// at every position: the screens must agree, so no step is ever restarted by
// a pause in the typing.
const char* const kScripts[] = {
    "cls\r1 FOOT\r",
    "cls\r62 MILES PER HOUR\rKILO_METRES PER HOUR\r",
    // The error trap waits for its key inside the step.
    "cls\r1/0 FOOT\rk1 FOOT\rINCHES\r",
    // The one-key questions at both prompts, and help pages waiting for
    // their keys (a page break in the unit list, then leaving an SI page).
    "cls\r1 GAMMA\rCGAUSS\r2 FARADAY\rPCOULOMB\r",
    "?2\r\r\r?5\r\rx1 FOOT\r",
    // History and completion keys.
    "cls\r1 BRITISHT\t\rJOU\t\r\x17\x15" "1 FO\tINCH\t\r",
    // Empty lines fill the text area with guidance screens; then a line
    // wraps past 80 columns, scrolls the area and is edited from its end.
    "\r\r\r\r\r\r1234567890123456789012345678901234567890123456789012345678901234567890"
    "1234567890123\x08\x08X",
};

TEST(SplitTyping, APauseAnywhereGivesTheSameScreens) {
  for (const std::string script : kScripts) {
    Harness whole;
    whole.Type(script);
    Snapshot expected = Take(whole);
    for (std::size_t cut = 1; cut < script.size(); ++cut) {
      Harness split;
      split.Type(script.substr(0, cut));
      split.Type(script.substr(cut));
      ASSERT_EQ(Take(split), expected) << "script " << testing::PrintToString(script)
                                       << " cut at " << cut;
    }
  }
}

TEST(SplitTyping, TheRateQuestionKeepsWhatWasHalfTyped) {
  Harness whole = Harness::Bare();
  whole.Type("1.5\r");
  Harness split = Harness::Bare();
  split.Type("1.");
  split.Type("5\r");
  EXPECT_EQ(Take(split), Take(whole));
  EXPECT_DOUBLE_EQ(split.memory().ExchangeRate, 1.5);
}

}  // namespace
