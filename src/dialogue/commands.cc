// The commands of the two prompts: reuse, clear, rate, help and their notes.
#include <algorithm>

#include "base/cp437.h"
#include "base/message_text.h"
#include "console/block_rows.h"
#include "convert/exchange_rate.h"
#include "dialogue/dialogue_loop.h"
#include "dialogue/render.h"
#include "help/disclaimer.h"
#include "help/ring.h"
#include "help/search_page.h"

namespace dialogue {
namespace {

using console::kBrightWhite;
using console::kYellow;

constexpr int kDisclaimerSubject = 6;

const std::string kPreviousInputHint =
    "...this was previous `CONVERT WHAT?' input. Type new input O│R ◄─┘ TO REUSE IT."_cp;
const std::string kAnswerHint =
    "Type new input│ ◄─┘ To reuse this RAW answer. │ =◄─┘ To reuse (±Abs) result"_cp;
const std::string kPreviousTargetHint =
    "...this was previous `CONVERT TO?' input. Type new input OR  C/R  TO REUSE IT.";

// Three texts, so that a rate widened past its mask pushes the closing
// words whole onto the next row instead of splitting them.
base::Block RateNote(std::string_view lead, double rate, std::string_view tail) {
  base::Block rows;
  rows.Text(lead).Text(convert::RateText(rate)).Line(tail);
  return rows;
}

// With a rates file: the file, its date, and whose Canadian rate is in use.
void AddFileRows(base::Block& rows, const RatesInUse& rates) {
  rows.Flowing(base::FromUtf8("Rates file: '" + base::QuotedForMessage(rates.file) + "'")).Line();
  rows.Line(base::FromUtf8(rates.Note() + (rates.canadian ? "; the Canadian rate is the file's"
                                                          : "; the Canadian rate is not the file's")));
}

// The text to reuse, indented under the typed command, and its hint.
base::Block ReuseNote(const std::string& text, const std::string& hint) {
  base::Block rows;
  rows.Line(std::string(12, ' ') + text).Colour(kBrightWhite).Line(hint).Colour(kYellow);
  return rows;
}

// The answer's hint runs on from the answer, wrapping at column 80.
base::Block AnswerNote(const std::string& answer) {
  base::Block rows;
  rows.Text(std::string(12, ' ') + answer).Colour(kBrightWhite).Flowing(kAnswerHint).Line();
  return rows.Colour(kYellow);
}

}  // namespace

std::string DialogueLoop::StoredText(std::string_view typed) {
  std::string& reuse = memory_.ReuseText;
  if (typed == "=") {
    if (!reuse.empty() && reuse[0] == '0')
      reuse = "0." + reuse.substr(std::min<std::size_t>(2, reuse.size()));
    return reuse;
  }
  return reuse != memory_.echo.QuantityEcho ? memory_.RawAnswer : reuse;
}

std::optional<Step> DialogueLoop::RunCommand(const parse::QuantityLine& read) {
  using Kind = parse::QuantityLine::Kind;
  switch (read.kind) {
    case Kind::EchoReuse: {
      memory_.ReuseText = memory_.echo.QuantityEcho;
      base::Block rows = ReuseNote(memory_.echo.QuantityEcho, kPreviousInputHint);
      if (Painting()) DrawReuseNote(screen_, rows);
      ReportNote(Note::Kind::Reuse, rows);
      return Step::ReadStep;
    }
    case Kind::AnswerReuse: {
      memory_.ReuseText = memory_.AbsAnswer;
      base::Block rows = AnswerNote(memory_.RawAnswer);
      if (Painting()) DrawReuseNote(screen_, rows);
      ReportNote(Note::Kind::Reuse, rows);
      return Step::ReadStep;
    }
    case Kind::Clear:
      screen_.ClearTextArea();
      return Step::LoopTop;
    case Kind::Rate: {
      base::Block rows = RateNote("The SELECTED Exchange Rate was: 1 US_$ = ",
                                  memory_.ExchangeRate, " Canadian OR Other Currency.");
      if (memory_.Rates) AddFileRows(rows, *memory_.Rates);
      if (Painting()) console::Draw(screen_, rows);
      ReportNote(Note::Kind::Rate, rows);
      return Step::PromptLineStep;
    }
    case Kind::Help:
      ShowHelpSubject(read.help_subject);
      return Step::LoopTop;
    case Kind::Search:
      ShowSearch(read.search);
      return Step::LoopTop;
    case Kind::Exit: return ProgramExit();
    default: return std::nullopt;
  }
}

std::optional<Step> DialogueLoop::RunTargetCommand(const parse::TargetLine& read) {
  using Kind = parse::TargetLine::Kind;
  switch (read.kind) {
    case Kind::NumericPrefix:
      Refuse(Refusal::Kind::NumericPrefix,
             base::Block().Line(
                 " A numeric prefix is not allowed; if required, use a metric prefix."));
      return Step::TargetPromptStep;
    case Kind::Rate: {
      base::Block rows = RateNote("Exchange rate:   1 CAN_$ = ", 1 / memory_.ExchangeRate,
                                  " US_$ (In this program, at this time).");
      if (memory_.Rates) AddFileRows(rows, *memory_.Rates);
      if (Painting()) console::Draw(screen_, rows);
      ReportNote(Note::Kind::Rate, rows);
      return Step::TargetPromptStep;
    }
    case Kind::Clear:
      screen_.ClearTextArea();
      screen_.WriteLine("┌CONVERT WHAT? ┐"_cp);
      screen_.WriteLine(memory_.echo.QuantityEcho);
      return Step::TargetPromptStep;
    case Kind::Help:
      // The entered line goes back below the page, so that TargetTop can
      // restate the quantity there; the definition pages leave their own
      // empty row.
      ShowHelpSubject(read.help_subject);
      if (read.help_subject != help::kDefinitionsSubject) screen_.LineEnd();
      screen_.WriteLine(line_read_.entered);
      return Step::TargetTop;
    case Kind::SignPrefix:
      Refuse(Refusal::Kind::SignPrefix, base::Block().Line("A sign prefix is not allowed."));
      return Step::TargetPromptStep;
    case Kind::EchoReuse: {
      base::Block rows = ReuseNote(memory_.echo.TargetUnitsText, kPreviousTargetHint);
      if (Painting()) DrawReuseNote(screen_, rows);
      ReportNote(Note::Kind::Reuse, rows);
      return Step::TargetReadStep;
    }
    default: return std::nullopt;
  }
}

// The disclaimer page stands alone, outside the ring: no prompt, no key.
// The help pages' rows are the screen's rows down to the cursor: every
// page begins on a cleared screen.
void DialogueLoop::ShowHelpSubject(int subject) {
  if (subject == kDisclaimerSubject) {
    help::ShowDisclaimerPage(screen_);
    if (observer_)
      Report(HelpPage{help::kRingPages, kDisclaimerSubject, true, PageRows(screen_)});
  } else if (observer_) {
    help::ShowHelp(
        console_, units_, subject,
        [this](int page, int of, bool last) {
          Report(HelpPage{page, of, last, PageRows(screen_)});
          Awaiting(KeyWait::Kind::HelpPage);
        },
        rules_.reading.Everyday);
  } else {
    help::ShowHelp(console_, units_, subject, {}, rules_.reading.Everyday);
  }
}

void DialogueLoop::ShowSearch(const std::string& word) {
  if (!observer_) return help::ShowSearch(console_, units_, word);
  help::ShowSearch(console_, units_, word, [this](int page, bool last) {
    Report(HelpPage{page, help::kSearchSubject, last, PageRows(screen_)});
    Awaiting(KeyWait::Kind::HelpPage);
  });
}

}  // namespace dialogue
