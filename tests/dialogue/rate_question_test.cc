/*
 * Runs the exchange-rate dialogue with scripted keys on a screen that already holds the start-up
 * banner, then checks the returned rate, the text rows, the colours and the cursor. Each case
 * builds a fresh StartUp, queues its whole answer and lets the dialogue run to its end. Rows that
 * are gone by then are checked on the copies the terminal took at each key wait. An empty result
 * means the user asked to leave.
 */
#include "dialogue/rate_question.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "console/scripted_terminal.h"
#include "help/banner.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

// Keeps a copy of the screen each time a key is asked for, so the entry row
// can be checked before the dialogue erases it.
class SnapshotTerminal : public console::ScriptedTerminal {
 public:
  std::string WaitKey(const Screen& screen) override {
    // The copy comes before the key is handed over, so seen[0] is the screen before any typing and
    // seen[n] the one after n keys.
    seen.push_back(screen);
    return ScriptedTerminal::WaitKey(screen);
  }
  std::vector<Screen> seen;
};

struct StartUp {
  Screen screen;
  SnapshotTerminal keys;
  // Built from screen and keys, so it has to be declared after both: members are initialised in
  // the order they are declared.
  console::Console console{screen, keys};

  StartUp() { help::ShowBanner(screen); }

  std::optional<double> Answer(const std::string& typed) {
    // Every key is queued before the dialogue starts, so the text must hold all it will wait for,
    // the closing Enter included.
    keys.Type(typed);
    return dialogue::ExchangeRateDialogue(console);
  }
};

const char kDefaultLine[] =
    "DEFAULT EXCHANGE RATE!  1 US_$ = 1.34400 Canadian│OtherCurrency│OC ...";

TEST(ExchangeRateDialogue, EntriesGiveTheirConfirmationAndRate) {
  struct Case {
    const char* typed;
    const char* confirmation;
    double rate;
  };
  // An entry that gives no usable rate falls back to 1.344 without a second question. A slash
  // before a number is one of these; it leaves only when it stands alone. 12.5 has one digit too
  // many before the point for its field, so the row shows it behind a `%', while the rate returned
  // is still 12.5.
  const Case cases[] = {
      {"", kDefaultLine, 1.344},
      {"abc", kDefaultLine, 1.344},
      {"0", kDefaultLine, 1.344},
      {"-2", kDefaultLine, 1.344},
      {"1E400", kDefaultLine, 1.344},
      {"1E307", kDefaultLine, 1.344},
      {"1E-320", kDefaultLine, 1.344},  // its reciprocal is infinite
      {"/1.5", kDefaultLine, 1.344},
      {"1.5", "New EXCHANGE RATE will now be:  1 US_$ = 1.50000 Canadian│OtherCurrency│OC ...",
       1.5},
      {"12.5", "New EXCHANGE RATE will now be:  1 US_$ = %12.50000 Canadian│OtherCurrency│OC ...",
       12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    StartUp s;
    std::optional<double> rate = s.Answer(std::string(c.typed) + "\r");
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(*rate, c.rate);
    EXPECT_ROWS(s.screen, 13, std::string(R"(
      |   C) Type | for ¢ (100_US| =1US↨$ =1.344 Canadian│OtherCurrency, default rate).|
      |   D) Type ? E at any time, for a reminder of the selected Exchange rate.
      |                                                                                |
      |)") + c.confirmation + R"(
      |                                                                                |
    )");
    EXPECT_EQ(s.screen.Row(), 18);
    EXPECT_EQ(s.screen.Column(), 1);
    EXPECT_EQ(s.screen.Foreground(), console::kYellow);
  }
}

TEST(ExchangeRateDialogue, EntryRowShowsTheGreyDefaultUnderTheCursor) {
  StartUp s;
  s.Answer("\r");
  const Screen& asked = s.keys.seen.at(0);
  EXPECT_ROW(asked, 15, "Input Exchange Rate│ENTER with no input =DEFAULT; 1 US_$ =1.344  Other_Currency");
  EXPECT_EQ(asked.Row(), 15);
  EXPECT_EQ(asked.Column(), 59);
  EXPECT_TRUE(asked.CursorVisible());
  for (int column = 1; column <= 80; ++column) {
    // Columns 59 to 63 hold the five characters of 1.344, right after the `='.
    int expected = column >= 59 && column <= 63 ? console::kGrey : console::kYellow;
    EXPECT_EQ(asked.At(15, column).foreground, expected) << "column " << column;
  }
  EXPECT_ROW(asked, 25,
             "  Overwrite New Exchange Rate│ ◄─┘ (with no input) for DEFAULT ║EXIT   / ◄──┘   ");
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(asked.At(25, column).foreground, console::kLightCyan) << "column " << column;
  // The hint's key name stands out; the rest of the row is ordinary text.
  for (int column = 1; column <= 80; ++column) {
    // These three columns hold `? E'.
    int expected = column >= 12 && column <= 14 ? console::kBrightWhite : console::kYellow;
    EXPECT_EQ(s.screen.At(14, column).foreground, expected) << "column " << column;
  }
}

TEST(ExchangeRateDialogue, FieldWithMoreAfterACommaIsAskedAgain) {
  StartUp s;
  std::optional<double> rate = s.Answer("1,5\r2\r");
  ASSERT_TRUE(rate.has_value());
  EXPECT_EQ(*rate, 2);
  // Four keys came before this wait: `1', `,', `5' and Enter. The typed 1,5 has overwritten the
  // first three characters of 1.344, which leaves 1,544 on the row; the second prompt offers no
  // default.
  const Screen& asked_again = s.keys.seen.at(4);  // before the "2" is typed
  EXPECT_ROWS(asked_again, 15, R"(
    |Input Exchange Rate│ENTER with no input =DEFAULT; 1 US_$ =1,544  Other_Currency
    |Redo from start
    |Input Exchange Rate│ENTER with no input =DEFAULT; 1 US_$ =
  )");
  EXPECT_ROW(s.screen, 16,
             "New EXCHANGE RATE will now be:  1 US_$ = 2.00000 Canadian│OtherCurrency│OC ...");
}

TEST(ExchangeRateDialogue, SlashOrBackslashAloneAsksToLeave) {
  for (const char* typed : {"/\r", "\\\r"}) {
    StartUp s;
    EXPECT_FALSE(s.Answer(typed).has_value()) << typed;
  }
}

}  // namespace
