/*
 * Settles the start-up exchange rate and writes the rows that confirm it. A typed entry and one
 * given beforehand meet in the same steps: upper case, convert::TypedRate, then the default where
 * that gives 0. A file's rate skips those steps and is confirmed with its note on a further row.
 * Both ways write the reminder hint first, whose fixed row also settles where the confirmation
 * goes.
 */
#include "dialogue/rate_question.h"

#include "base/cp437.h"
#include "base/default_rate.h"
#include "base/text_case.h"
#include "console/lines.h"
#include "convert/exchange_rate.h"
#include "format/number_text.h"

namespace dialogue {
namespace {

using base::kDefaultExchangeRate;
// The prompt is 58 characters long and starts at column 1.
constexpr int kEntryColumn = 59;  // just after the prompt
constexpr int kHintRow = 14;      // the banner's empty last row

void ShowEntryDefault(console::Screen& screen, int row) {
  screen.Locate(console::kRows, 1);
  screen.SetColour(console::kLightCyan);
  screen.Write(
      "  Overwrite New Exchange Rate│ ◄─┘ (with no input) for DEFAULT ║EXIT   / ◄──┘   "_cp);
  screen.Locate(row, kEntryColumn);
  screen.ShowCursor(true);
  screen.SetColour(console::kGrey);
  // The default as a typed entry would read (the number's text without the
  // blank of its sign).
  screen.Write(format::NumberToText(kDefaultExchangeRate).substr(1));
  screen.SetColour(console::kYellow);
  screen.WriteLine("  Other_Currency");
}

void ShowReminderHint(console::Screen& screen) {
  screen.Locate(kHintRow, 1);
  screen.Write("   D) Type ");
  screen.SetColour(console::kBrightWhite);
  screen.Write("? E");
  screen.SetColour(console::kYellow);
  screen.WriteLine(" at any time, for a reminder of the selected Exchange rate.");
}

}  // namespace

std::optional<double> ExchangeRateDialogue(console::Console& console,
                                           const std::optional<std::string>& given) {
  console::Screen& screen = console.screen();
  std::string field;
  if (given) {
    field = base::UpperCase(*given);
  } else {
    const int row = screen.Row();
    ShowEntryDefault(screen, row);
    // Drawing the default left the cursor past its row, so it goes back for the prompt to lead up
    // to that text.
    screen.Locate(row, 1);
    screen.ShowCursor(true);
    field = console.ReadField("Input Exchange Rate│ENTER with no input =DEFAULT; 1 US_$ ="_cp);
    field = base::UpperCase(field);
    // Leaving is tested for a typed field alone; a given "/" goes on to TypedRate like any other
    // entry.
    if (field == "/" || field == "\\") return std::nullopt;
  }

  double ExchangeRate = convert::TypedRate(field);
  ShowReminderHint(screen);
  console::BlankLine(screen);
  // The swap comes before the confirmation so that the rate shown is the rate returned.
  if (ExchangeRate == 0) {
    ExchangeRate = kDefaultExchangeRate;
    screen.Write("DEFAULT EXCHANGE RATE!  1 US_$ = ");
  } else {
    screen.Write("New EXCHANGE RATE will now be:  1 US_$ = ");
  }
  screen.Write(convert::RateText(ExchangeRate));
  screen.WriteLine(" Canadian│OtherCurrency│OC ..."_cp);
  screen.LineEnd();
  return ExchangeRate;
}

void ConfirmFileRate(console::Console& console, double rate, const std::string& note) {
  console::Screen& screen = console.screen();
  ShowReminderHint(screen);
  console::BlankLine(screen);
  screen.Write("EXCHANGE RATE of the FILE:  1 US_$ = ");
  screen.Write(convert::RateText(rate));
  screen.WriteLine(" Canadian│OtherCurrency│OC ..."_cp);
  screen.WriteLine(base::FromUtf8(note));
}

}  // namespace dialogue
