#include "convert/exchange_rate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/cp437.h"
#include "base/default_rate.h"
#include "base/fault.h"
#include "console/lines.h"
#include "format/number_text.h"
#include "format/read_number.h"
#include "base/text_case.h"

namespace convert {
namespace {

using base::kDefaultExchangeRate;
constexpr int kEntryColumn = 59;  // just after the prompt
constexpr int kHintRow = 14;      // the banner's empty last row

// The typed rate, or 0 when it is to be replaced by the default: nothing
// readable, a negative rate and one beyond the double range all qualify.
double TypedRate(const std::string& field) {
  double rate = 0;
  try {
    rate = format::ReadLeadingNumber(field);
  } catch (const base::RuntimeFault&) {
    return 0;
  }
  // The Canadian cent's factor is a hundred times the rate: a rate whose
  // hundredfold is beyond the double range would make it infinite and turn
  // cent conversions silently into 0. A rate so small that its reciprocal
  // (the reminder at CONVERT TO?) is infinite would end in the error trap.
  if (rate < 0 || !std::isfinite(rate * 100)) return 0;
  if (rate > 0 && !std::isfinite(1 / rate)) return 0;
  return rate;
}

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

// Digits with at most one point, at least one digit, then an optional
// exponent: the whole text, no blanks.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0, digits = 0;
  if (i < text.size() && text[i] == '+') ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  char mark = base::UpperCase(text[i]);
  if (mark != 'E' && mark != 'D') return false;
  if (++i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t exponent_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > exponent_start && i == text.size();
}

}  // namespace

std::optional<double> GivenRate(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  double rate = TypedRate(base::UpperCase(text));
  if (rate <= 0) return std::nullopt;
  return rate;
}

std::string RateText(double rate) { return format::FormatWithMask(rate, "#.#####"); }

std::optional<double> ExchangeRateDialogue(console::Console& console,
                                           const std::optional<std::string>& given) {
  console::Screen& screen = console.screen();
  std::string field;
  if (given) {
    field = base::UpperCase(*given);
  } else {
    const int row = screen.Row();
    ShowEntryDefault(screen, row);
    screen.Locate(row, 1);
    screen.ShowCursor(true);
    field = console.ReadField("Input Exchange Rate│ENTER with no input =DEFAULT; 1 US_$ ="_cp);
    field = base::UpperCase(field);
    if (field == "/" || field == "\\") return std::nullopt;
  }

  double ExchangeRate = TypedRate(field);
  ShowReminderHint(screen);
  console::BlankLine(screen);
  if (ExchangeRate == 0) {
    ExchangeRate = kDefaultExchangeRate;
    screen.Write("DEFAULT EXCHANGE RATE!  1 US_$ = ");
  } else {
    screen.Write("New EXCHANGE RATE will now be:  1 US_$ = ");
  }
  screen.Write(RateText(ExchangeRate));
  screen.WriteLine(" Canadian│OtherCurrency│OC ..."_cp);
  screen.LineEnd();
  return ExchangeRate;
}

}  // namespace convert
