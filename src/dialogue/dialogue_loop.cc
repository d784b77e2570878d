/*
 * Runs the screen's question and answer as a state machine: Run passes step_ to RunStep, whose
 * handler returns the step to take next. A plain conversion goes from LoopTop through the rule,
 * prompt and read steps to the three target steps and back. Steps share InputLine, conversion_ for
 * the conversion in hand, and session_ for texts that outlive it and can be reused. With an
 * observer, capture_ collects the rows a step writes and the reported outcome carries them, so
 * Begin has to come before the writing and Take after it.
 */
#include "dialogue/dialogue_loop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/cp437.h"
#include "base/fault.h"
#include "console/lines.h"
#include "base/text_case.h"
#include "convert/compatibility.h"
#include "convert/exchange_rate.h"
#include "convert/temperature.h"
#include "dialogue/guidance.h"
#include "format/result.h"
#include "help/disclaimer.h"
#include "help/ring.h"
#include "parse/display_forms.h"
#include "parse/everyday_forms.h"
#include "parse/quantity.h"
#include "parse/unit_spec.h"

namespace dialogue {
namespace {

using console::kBrightWhite;
using console::kLightCyan;
using console::kYellow;

const std::string kFirstReminder =
    "? [ │1│2│3│4│5│6]║?│n  [MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║ EXIT = /+◄──┘"_cp;
const std::string kLaterWhatReminder =
    "? [#]║?│n [MetricPrefix]UNIT [PER [MetPrefix]UNIT]║LastWHAT? '│Ans x║EXIT /+◄──┘"_cp;
const std::string kLaterToReminder =
    "? [│1│2│3│4│5]│[MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║Last TO? '║EXIT / ◄──┘"_cp;
// 16 visible codes and 64 blanks fill one 80-column row, so older text on it is overwritten; the
// target prompt does the same with 12 and 68.
const std::string kPromptLine = "┌CONVERT WHAT? ┐"_cp + std::string(64, ' ');
const std::string kTargetPromptLine = " CONVERT TO?" + std::string(68, ' ');
const std::string kPreviousInputHint =
    "...this was previous `CONVERT WHAT?' input. Type new input O│R ◄─┘ TO REUSE IT."_cp;
const std::string kAnswerHint =
    "Type new input│ ◄─┘ To reuse this RAW answer. │ =◄─┘ To reuse (±Abs) result"_cp;
const std::string kPreviousTargetHint =
    "...this was previous `CONVERT TO?' input. Type new input OR  C/R  TO REUSE IT.";

// Looks at the first character alone, so a slash followed by other text ends the program too. An
// empty line is no exit: it asks for reuse.
bool IsExitCharacter(const std::string& line) {
  return !line.empty() && (line[0] == '\\' || line[0] == '/' || line[0] == '\x1B');
}

// The exit commands of CONVERT TO?, underscores being deleted first.
bool EndsAtTarget(std::string line) {
  // Works on a copy, so the caller's line keeps its underscores. E_X_I_T counts as EXIT here, as
  // it does in TargetReadStep after its own deletion; the two tests must agree, or an exit line
  // would enter the recall history.
  parse::RemoveUnderscores(line);
  return IsExitCharacter(line) || line == "END" || line == "EXIT";
}

// Compares the line whole and untrimmed: "? 1" has its own entry, while the same with two blanks
// matches nothing.
bool IsOneOf(const std::string& text, std::initializer_list<std::string_view> options) {
  for (std::string_view o : options)
    if (text == o) return true;
  return false;
}

// The same in any case: the options are in capitals.
bool IsOneOfLetters(const std::string& text, std::initializer_list<std::string_view> options) {
  for (std::string_view o : options)
    if (base::SameLetters(text, o)) return true;
  return false;
}

// ShowHelpSubject tests for this number to leave the ring out, so it must differ from the subjects
// 1 to 5.
constexpr int kDisclaimerSubject = 6;

// The help subject a line asks for (6 is the disclaimer page), or 0.
int HelpSubject(const std::string& line) {
  // Every line is asked: most begin with neither ? nor H.
  if (line.empty() || (line[0] != '?' && line[0] != 'H' && line[0] != 'h')) return 0;
  if (IsOneOf(line, {"?1", "? 1"})) return 1;
  if (IsOneOf(line, {"?", "?2", "? 2"}) || IsOneOfLetters(line, {"HELP", "HELP2", "HELP 2"}))
    return 2;
  if (IsOneOf(line, {"?3", "? 3"})) return 3;
  if (IsOneOf(line, {"?4", "? 4"})) return 4;
  if (IsOneOf(line, {"?5", "? 5"})) return 5;
  if (IsOneOf(line, {"?6", "? 6"})) return kDisclaimerSubject;
  // Other text after the question mark is no subject: ?KG ends up here and is left to be read as a
  // dimensionality request.
  return 0;
}

// Three texts, so that a rate widened past its mask pushes the closing
// words whole onto the next row instead of splitting them.
void WriteRateNote(console::Screen& screen, std::string_view lead, double rate,
                   std::string_view tail) {
  screen.Write(lead);
  screen.Write(convert::RateText(rate));
  screen.WriteLine(tail);
}

// Refusals of a unit text run on in one line, wrapping at column 80, however
// long the echoed term and rest are.
void WriteRefusal(console::Screen& screen, const std::string& message) {
  WriteFlowing(screen, message);
  screen.LineEnd();
}

void WriteRowText(console::Screen& screen, const std::string& text) {
  // The cursor stays on the bottom row afterwards, so callers note their own row first and go back
  // to it. The colour ends as yellow whatever it was before.
  screen.Locate(console::kRows, 1);
  screen.SetColour(kLightCyan);
  screen.Write(text);
  screen.SetColour(kYellow);
}

// A row's codes without its trailing blanks, eight codes to a step: most
// rows are more blanks than text.
std::string_view Trimmed(std::string_view codes) {
  // Eight blanks as one integer. The bytes are equal, so the value holds in either byte order, and
  // memcpy reads the word without needing alignment.
  constexpr uint64_t kBlanks = 0x2020202020202020;
  std::size_t length = codes.size();
  // For an 80-code row with 10 codes of text, eight steps cut the length to 16; the word at 8 to
  // 15 then stops this loop and the one below takes off the last six blanks.
  while (length >= 8) {
    uint64_t word;
    std::memcpy(&word, codes.data() + length - 8, 8);
    if (word != kBlanks) break;
    length -= 8;
  }
  while (length > 0 && codes[length - 1] == ' ') --length;
  // A view into the caller's codes, so it has to be copied before the row changes, as both users
  // here do.
  return codes.substr(0, length);
}

// Rows first to last as the screen shows them now, without blank rows
// after them.
Rows ScreenRows(const console::Screen& screen, int first, int last) {
  // Blank rows at the front and in between are kept, so entry 0 stays the row asked for first.
  Rows rows;
  for (int row = first; row <= last; ++row) rows.emplace_back(Trimmed(screen.RowCodeView(row)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace

const char* KindName(Refusal::Kind kind) {
  switch (kind) {
    case Refusal::Kind::InputError: return "input-error";
    case Refusal::Kind::NegativeSign: return "negative-sign";
    case Refusal::Kind::ZeroQuantity: return "zero-quantity";
    case Refusal::Kind::Unit: return "unit";
    case Refusal::Kind::Incompatible: return "incompatible";
    case Refusal::Kind::NumericPrefix: return "numeric-prefix";
    case Refusal::Kind::SignPrefix: return "sign-prefix";
    case Refusal::Kind::BelowAbsoluteZero: return "below-absolute-zero";
    case Refusal::Kind::Fault: return "fault";
  }
  // Reached by a value outside the enumeration. The switch has no default, which lets a compiler
  // warn when a new kind lacks a name.
  return "refused";
}

void RowCapture::RowEnded(const console::Screen& screen, int row) {
  long line = row + screen.ScrollCount();
  if (!keeping_ || line < from_) return;
  std::string_view codes = Trimmed(screen.RowCodeView(row));
  // Most rows end in order; a row written again replaces its text.
  std::size_t at = used_;
  while (at > 0 && rows_[at - 1].first >= line) --at;
  if (at < used_ && rows_[at].first == line) {
    rows_[at].second.assign(codes);
    return;
  }
  // Slots past used_ are left from earlier captures and filled again to reuse their strings' room;
  // the vector grows when none is left.
  if (used_ == rows_.size()) rows_.emplace_back();
  rows_[used_].first = line;
  rows_[used_].second.assign(codes);
  std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(at),
              rows_.begin() + static_cast<std::ptrdiff_t>(used_),
              rows_.begin() + static_cast<std::ptrdiff_t>(used_ + 1));
  ++used_;
}

// Blank rows at either end are dropped, those between texts stay. The strings are moved out of
// rows_, so a second call without a new capture would find them already moved from.
Rows RowCapture::Take() {
  End();
  Rows rows = std::move(spare_);
  rows.clear();
  rows.reserve(used_);
  for (std::size_t i = 0; i < used_; ++i) {
    std::string& codes = rows_[i].second;
    if (!(rows.empty() && codes.empty())) rows.push_back(std::move(codes));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

void RowCapture::GiveBack(Rows&& rows) {
  // Every kept row is assigned before it is read: only the room counts.
  for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) rows_[i].second.swap(rows[i]);
  // The vector itself is kept as well; the next Take clears it and fills it again.
  spare_ = std::move(rows);
}

DialogueLoop::DialogueLoop(console::Console& console, parse::Session& session,
                           const catalogue::UnitCatalogue& units, OutcomeObserver* observer)
    : console_(console), screen_(console.screen()), session_(session), units_(units),
      observer_(observer) {
  // The screen is given the address of a member, so the loop must not move while registered, and
  // the destructor withdraws the address before capture_ goes away.
  if (observer_) screen_.SetRowListener(&capture_);
}

DialogueLoop::~DialogueLoop() {
  if (observer_) screen_.SetRowListener(nullptr);
}

// ReadStep points conversion_.Questions at this object when there is an observer, so a question
// that comes up inside a step is announced through here and its answer through Asked.
void DialogueLoop::Asking(std::string_view default_key) {
  Awaiting(KeyWait::Kind::Question, default_key);
}

void DialogueLoop::Asked(std::string_view row, const std::string& key, std::string_view unit) {
  Report(Question{std::string(row), key, std::string(unit)});
}

void DialogueLoop::Refuse(Refusal::Kind kind) {
  // Take ends the capture, so the text of the refusal has to be on the screen before this is
  // called. The same goes for notes.
  if (observer_) Report(Refusal{kind, capture_.Take()});
}

void DialogueLoop::ReportNote(Note::Kind kind) {
  if (observer_) Report(Note{kind, capture_.Take()});
}

void DialogueLoop::Run() {
  while (step_ != Step::Exit) {
    try {
      // Two levels, because ErrorTrap waits for a key: an ExitRequest or InputEnded thrown from
      // that wait still reaches the handlers below, which it would not if they belonged to the
      // same try.
      try {
        step_ = RunStep(step_);
      } catch (const base::RuntimeFault&) {
        step_ = ErrorTrap();
      }
    } catch (const console::ExitRequest&) {
      step_ = ProgramExit();
    } catch (const LeaveInput&) {
      step_ = Step::LoopTop;
    } catch (const console::InputEnded&) {
      // False tells a run whose input ran out from one that reached the exit page, for which
      // ProgramExit reports true. The exception then goes on to the caller.
      Report(RunEnd{false});
      throw;
    }
  }
}

Step DialogueLoop::RunStep(Step step) {
  switch (step) {
    case Step::LoopTop: return LoopTop();
    case Step::RuleStep: return RuleStep();
    case Step::PromptLineStep: return PromptLineStep();
    case Step::ReadStep: return ReadStep();
    case Step::TargetTop: return TargetTop();
    case Step::TargetPromptStep: return TargetPromptStep();
    case Step::TargetReadStep: return TargetReadStep();
    case Step::Exit: break;
  }
  return Step::Exit;
}

Step DialogueLoop::LoopTop() {
  // ReadStep carries the vector over its Reset, so this is where a new conversion gets its zero
  // exponents. Paths that go back to RuleStep or a later step keep what has accumulated.
  conversion_.Vector.Clear();
  return Step::RuleStep;
}

Step DialogueLoop::RuleStep() {
  console::RuleLine(screen_);
  // Noted before the reminder goes to the bottom row, so that the prompt still follows directly
  // under the rule.
  int row = screen_.Row();
  WriteRowText(screen_, session_.FirstPass ? kFirstReminder : kLaterWhatReminder);
  screen_.ShowCursor(true);
  screen_.Locate(row, 1);
  return Step::PromptLineStep;
}

Step DialogueLoop::PromptLineStep() {
  InputLine.clear();
  screen_.WriteLine(kPromptLine);
  return Step::ReadStep;
}

Step DialogueLoop::ReadStep() {
  catalogue::DimensionVector accumulated = conversion_.Vector;
  conversion_.Reset();
  conversion_.Vector = accumulated;
  // A target split off an earlier line must not answer the next CONVERT TO?.
  typed_target_.reset();
  if (observer_) conversion_.Questions = this;
  screen_.ShowCursor(true);
  Reading(console::Prompt::kConvertWhat);
  InputLine = console_.ReadWholeLine(console::Prompt::kConvertWhat);
  // The line that ends the program is not worth recalling: Up after a
  // restart should give the last conversion. A headless run recalls none.
  if (!observer_ && !IsExitCharacter(InputLine))
    console_.Remember(console::Prompt::kConvertWhat, InputLine);
  shown_length_ = InputLine.size();
  if (ReuseStoredText()) ReprintOverThreeRows(InputLine);
  // Begun after the echo and the reprint, so the captured rows are those of the answer and not of
  // the typed line.
  capture_.Begin();
  // Commands are looked for on the whole line, before the split. Stored text put in for = or an
  // empty line goes through the same test.
  if (auto next = RunCommand()) return *next;
  // The rules read a temperature line or a dimensionality request whole
  // (100 F TO C is 100 degrees Celsius): those are never split.
  if (session_.Everyday && session_.SplitLines && !InputLine.starts_with('?') &&
      !parse::TemperatureOfLine(InputLine)) {
    // 5 FT TO M leaves 5 FT as the quantity, and M waits in typed_target_ until TargetReadStep
    // takes it in place of a read. Without a split the line goes on whole.
    if (std::optional<parse::TargetSplit> split = parse::SplitAtTo(InputLine)) {
      InputLine = std::move(split->quantity);
      typed_target_ = std::move(split->target);
    }
  }
  return HandOff();
}

bool DialogueLoop::ReuseStoredText() {
  if (InputLine == "=") {
    // Puts "0." in place of the first two characters: "0.5" stays as it is and a lone "0" becomes
    // "0.". The min keeps substr within a text of one character, where starting at 2 would throw.
    if (!session_.ReuseText.empty() && session_.ReuseText[0] == '0')
      session_.ReuseText = "0." + session_.ReuseText.substr(std::min<std::size_t>(2, session_.ReuseText.size()));
    InputLine = session_.ReuseText;
    return true;
  }
  // What an empty line means depends on the last recall. After ' the two texts are equal and the
  // quantity comes back; after X they normally differ and RawAnswer is used, while = gives
  // AbsAnswer.
  if (InputLine.empty()) {
    InputLine = session_.ReuseText != session_.QuantityEcho ? session_.RawAnswer
                                                            : session_.ReuseText;
    return true;
  }
  return false;
}

void DialogueLoop::ReprintOverThreeRows(const std::string& text) {
  // With the cursor on row 20, rows 19, 18 and 17 are blanked and the text is written from row 17.
  // Near the top the rows are held at 1.
  int below = screen_.Row();
  for (int r = below - 1; r >= below - 3; --r) {
    screen_.Locate(std::max(r, 1), 1);
    console::BlankLine(screen_);
  }
  screen_.Locate(std::max(below - 3, 1), 1);
  screen_.WriteLine(text);
  shown_length_ = text.size();
}

// Returns the next step when the line was a command, or nothing, which sends it on to be parsed.
std::optional<Step> DialogueLoop::RunCommand() {
  int row = screen_.Row();
  if (InputLine == "'") {
    // Makes the quantity the text that the next empty line or = yields. Going back to ReadStep
    // reads again without printing the prompt a second time.
    session_.ReuseText = session_.QuantityEcho;
    screen_.Locate(std::max(row - 1, 1));
    screen_.ShowCursor(true);
    screen_.WriteLine(std::string(12, ' ') + session_.QuantityEcho);
    screen_.SetColour(kBrightWhite);
    screen_.WriteLine(kPreviousInputHint);
    screen_.SetColour(kYellow);
    ReportNote(Note::Kind::Reuse);
    return Step::ReadStep;
  }
  if (IsOneOfLetters(InputLine, {"X", "R", "A", "ANS", "ANSWER", "RESULT"})) {
    // Sets up both reuses offered by the hint: = will give this text, an empty line the RawAnswer
    // shown here.
    session_.ReuseText = session_.AbsAnswer;
    screen_.Locate(std::max(row - 1, 1));
    screen_.ShowCursor(true);
    screen_.Write(std::string(12, ' ') + session_.RawAnswer);
    screen_.SetColour(kBrightWhite);
    WriteFlowing(screen_, kAnswerHint);
    screen_.LineEnd();
    screen_.SetColour(kYellow);
    ReportNote(Note::Kind::Reuse);
    return Step::ReadStep;
  }
  if (IsOneOfLetters(InputLine, {"CL", "CS", "CLS"})) {
    screen_.ClearTextArea();
    return Step::LoopTop;
  }
  if (IsOneOfLetters(InputLine, {"?E", "? E"})) {
    WriteRateNote(screen_, "The SELECTED Exchange Rate was: 1 US_$ = ", session_.ExchangeRate,
                  " Canadian OR Other Currency.");
    ReportNote(Note::Kind::Rate);
    return Step::PromptLineStep;
  }
  if (int subject = HelpSubject(InputLine)) {
    ShowHelpSubject(subject);
    return Step::LoopTop;
  }
  if (IsExitCharacter(InputLine)) return ProgramExit();
  return std::nullopt;
}

Step DialogueLoop::HandOff() {
  parse::QuantityAnalysis analysis =
      parse::AnalyseQuantityLine(InputLine, conversion_, session_, units_, console_);
  // Refusals differ in how far back they go: a negative sign repeats the prompt alone, a zero
  // quantity the rule as well, and an input or unit error starts over from LoopTop with a cleared
  // vector.
  switch (analysis.outcome) {
    case parse::QuantityOutcome::Conversion:
      capture_.End();  // the outcome comes of the target, read later
      return Step::TargetTop;
    case parse::QuantityOutcome::Temperature:
      ShowTemperature(analysis.scale);
      return Step::LoopTop;
    case parse::QuantityOutcome::DimensionRequest:
      conversion_.PluralFixed = 0;
      ShowDimensions();
      return Step::LoopTop;
    case parse::QuantityOutcome::InputError:
      // The length is that of the line as displayed. InputLine may have lost its target to the
      // split since, and its own size could then give too few rows.
      InputErrorScreen(screen_, session_.EnteredLine, RowsTaken(shown_length_));
      Refuse(Refusal::Kind::InputError);
      return Step::LoopTop;
    case parse::QuantityOutcome::NegativeSign:
      screen_.WriteLine("Negative sign not supported except concerning temperatures!");
      Refuse(Refusal::Kind::NegativeSign);
      return Step::PromptLineStep;
    case parse::QuantityOutcome::ZeroQuantity:
      QuantityGuidance(screen_);
      Refuse(Refusal::Kind::ZeroQuantity);
      return Step::RuleStep;
    case parse::QuantityOutcome::UnitFailure:
      WriteRefusal(screen_, analysis.failure->Message());
      Refuse(Refusal::Kind::Unit);
      return Step::LoopTop;
  }
  return Step::LoopTop;
}

Step DialogueLoop::TargetTop() {
  int row = screen_.Row();
  if (session_.FirstPass) {
    // Cleared when the first quantity is accepted, not at the first read, so a refused first entry
    // is followed by the first reminder again.
    session_.FirstPass = false;
    WriteRowText(screen_, kFirstReminder);
  } else {
    WriteRowText(screen_, kLaterToReminder);
  }
  screen_.ShowCursor(true);
  // The typed line is taken to be the row above the cursor: from row 11, row 10 is blanked and the
  // quantity restated there. Blanking comes first because the restated text can be shorter than
  // the typed one.
  screen_.Locate(std::max(row - 1, 1), 1);
  console::BlankLine(screen_);
  screen_.Locate(std::max(row - 1, 1), 1);
  screen_.WriteLine(session_.QuantityEcho);
  conversion_.PluralFixed = 0;
  return Step::TargetPromptStep;
}

Step DialogueLoop::TargetPromptStep() {
  InputLine.clear();
  screen_.WriteLine(kTargetPromptLine);
  return Step::TargetReadStep;
}

Step DialogueLoop::TargetReadStep() {
  screen_.ShowCursor(true);
  if (typed_target_) {
    // Shown where it would have been typed, as the field read echoes it,
    // and recalled by Up at the next CONVERT TO? as a typed one is.
    InputLine = std::move(*typed_target_);
    // Must be emptied, since a refused target comes back to this step. After 5 FT TO 3 M the
    // numeric prefix is refused and the next target is read from the console; a value left here
    // would be taken again in its moved-from state.
    typed_target_.reset();
    screen_.WriteLine(InputLine);
    if (!observer_ && !EndsAtTarget(InputLine))
      console_.Remember(console::Prompt::kConvertTo, InputLine);
  } else {
    Reading(console::Prompt::kConvertTo);
    InputLine = console_.ReadField("", console::Prompt::kConvertTo);
    if (!observer_ && !EndsAtTarget(InputLine))
      console_.Remember(console::Prompt::kConvertTo, InputLine);
  }
  capture_.Begin();
  // Marks the units parsed next as the target's side. CheckCompatibility is later given the vector
  // alone, so that vector has to reflect the quantity and the target together.
  conversion_.ConversionSide = -1;
  if (auto next = RunTargetCommand()) return *next;

  // Comes after the command test, so a recalled target is not tried as a command such as CLS or a
  // help subject.
  if (InputLine == "=" || InputLine.empty()) {
    InputLine = session_.TargetUnitsText;
    ReprintOverThreeRows(InputLine);
  }
  if (InputLine == "'") {
    screen_.Locate(std::max(screen_.Row() - 1, 1));
    screen_.ShowCursor(true);
    screen_.WriteLine(std::string(12, ' ') + session_.TargetUnitsText);
    screen_.SetColour(kBrightWhite);
    screen_.WriteLine(kPreviousTargetHint);
    screen_.SetColour(kYellow);
    ReportNote(Note::Kind::Reuse);
    // TargetUnitsText is untouched at this point, so an empty line at the next read gives the text
    // just shown.
    return Step::TargetReadStep;
  }
  // Stored before the underscores go and CC is spelled out, so that reuse brings back the line as
  // it was entered.
  session_.TargetUnitsText = InputLine;
  parse::RemoveUnderscores(InputLine);
  if (!InputLine.empty() && InputLine[0] == '?') return TargetDimensionRequest();

  // The longer form is tested first because CCS also begins with CC; the other way round it would
  // become CubicCentiMetre with a stray S. The rest of the line stays: CC PER MIN gives
  // CubicCentiMetre PER MIN.
  if (base::BeginsWithLetters(InputLine, "CCS"))
    InputLine.replace(0, 3, "CubicCentiMetres");
  else if (base::BeginsWithLetters(InputLine, "CC"))
    InputLine.replace(0, 2, "CubicCentiMetre");
  if (IsExitCharacter(InputLine) || InputLine == "END" || InputLine == "EXIT")
    return ProgramExit();
  return ConvertToTarget();
}

// The counterpart of RunCommand for the target. Refusals and notes in it go back to the target
// prompt with conversion_ untouched, so the quantity need not be entered again.
std::optional<Step> DialogueLoop::RunTargetCommand() {
  if (!InputLine.empty() && InputLine[0] >= '0' && InputLine[0] <= '9') {
    screen_.WriteLine(" A numeric prefix is not allowed; if required, use a metric prefix.");
    Refuse(Refusal::Kind::NumericPrefix);
    return Step::TargetPromptStep;
  }
  if (IsOneOfLetters(InputLine, {"?E", "? E"})) {
    // The stored rate counts other currency to one US dollar, so the inverse is shown: a stored
    // 1.25 gives 0.8.
    WriteRateNote(screen_, "Exchange rate:   1 CAN_$ = ", 1 / session_.ExchangeRate,
                  " US_$ (In this program, at this time).");
    ReportNote(Note::Kind::Rate);
    return Step::TargetPromptStep;
  }
  if (IsOneOfLetters(InputLine, {"CL", "CS", "CLS"})) {
    screen_.ClearTextArea();
    // The cleared area loses the quantity still waiting for its target, so its prompt and text are
    // written again.
    screen_.WriteLine("┌CONVERT WHAT? ┐"_cp);
    screen_.WriteLine(session_.QuantityEcho);
    return Step::TargetPromptStep;
  }
  if (int subject = HelpSubject(InputLine)) {
    // The entered line goes back below the page, so that TargetTop can
    // restate the quantity there; the definition pages leave their own
    // empty row.
    ShowHelpSubject(subject);
    if (subject != help::kDefinitionsSubject) screen_.LineEnd();
    screen_.WriteLine(session_.EnteredLine);
    return Step::TargetTop;
  }
  if (!InputLine.empty() && (InputLine[0] == '-' || InputLine[0] == '+')) {
    screen_.WriteLine("A sign prefix is not allowed.");
    Refuse(Refusal::Kind::SignPrefix);
    return Step::TargetPromptStep;
  }
  return std::nullopt;
}

Step DialogueLoop::TargetDimensionRequest() {
  // The report covers the typed target alone, not the quantity's units.
  conversion_.Vector.Clear();
  conversion_.PluralFixed = 0;
  InputLine.erase(0, 1);
  // Undoes the -1 set when the line was read, since these units are reported for themselves and
  // not set against a quantity.
  conversion_.ConversionSide = 1;
  if (auto failure = parse::ParseUnitSpec(InputLine, conversion_, session_, units_, console_)) {
    WriteRefusal(screen_, failure->Message());
    Refuse(Refusal::Kind::Unit);
    return Step::LoopTop;
  }
  ShowDimensions();
  return Step::LoopTop;
}

// Every row since the line was read is the block's.
void DialogueLoop::ShowTemperature(parse::TemperatureScale scale) {
  convert::TemperatureShown shown =
      convert::ShowTemperature(screen_, scale, InputLine, conversion_.Amount);
  if (!observer_) return;
  // The refusal takes the rows already written, and returning here keeps a result from being
  // reported for the same line.
  if (shown.below_absolute_zero) return Refuse(Refusal::Kind::BelowAbsoluteZero);
  Outcome outcome(std::in_place_type<Result>);
  Result& result = std::get<Result>(outcome);
  result.kind = Result::Kind::Temperature;
  result.quantity = session_.QuantityEcho;
  result.value = shown.value;
  result.scale = "CKFR"[static_cast<int>(scale)];  // in the order of the scales
  result.scales = shown.scales;
  result.rows = capture_.Take();
  Report(outcome);
  // Done after Report has returned, because the outcome still needs its rows until then. Their
  // strings then serve the next capture.
  capture_.GiveBack(std::move(result.rows));
}

// The report writes the restated quantity over the typed line: every row
// since the line was read is the report's.
void DialogueLoop::ShowDimensions() {
  convert::ReportDimensions(screen_, conversion_.Vector, session_.QuantityEcho, units_);
  if (!observer_) return;
  Outcome outcome(std::in_place_type<Result>);
  Result& result = std::get<Result>(outcome);
  result.kind = Result::Kind::Dimensions;
  result.quantity = session_.QuantityEcho;
  result.exponents = conversion_.Vector.Exponents;
  // Bounded by both lists, so neither is read or written past its end when their lengths differ.
  for (std::size_t d = 0; d < result.dimension_names.size() && d < units_.DimensionNames.size();
       ++d)
    result.dimension_names[d] = units_.DimensionNames[d];
  result.rows = capture_.Take();
  Report(outcome);
  capture_.GiveBack(std::move(result.rows));
}

Step DialogueLoop::ConvertToTarget() {
  if (auto failure = parse::ParseUnitSpec(InputLine, conversion_, session_, units_, console_)) {
    WriteRefusal(screen_, failure->Message());
    Refuse(Refusal::Kind::Unit);
    return Step::LoopTop;
  }
  // Has to follow the parse, which brings the target's units into the vector. On failure the
  // result is not formatted and the session's last answers are not handed to ShowResult.
  if (!convert::CheckCompatibility(screen_, conversion_.Vector, units_)) {
    Refuse(Refusal::Kind::Incompatible);
    return Step::LoopTop;
  }
  parse::AgreeTargetPlural(conversion_, session_);
  // The block's rows are those from here on: the target it restates above
  // them stands over the typed one.
  capture_.Begin(Line());
  // RawAnswer and AbsAnswer are handed over here and are the texts that X and = draw on at the
  // next CONVERT WHAT?.
  format::ShownResult shown = format::ShowResult(
      screen_, conversion_.Amount, conversion_.MoneyFlag, session_.QuantityEcho,
      session_.TargetUnitsText,
      {session_.RawAnswer, session_.AbsAnswer, session_.LastConvertedEcho});
  if (observer_) {
    Outcome outcome(std::in_place_type<Result>);  // filled in place: a Result is large
    Result& result = std::get<Result>(outcome);
    result.quantity = session_.QuantityEcho;
    result.target = session_.TargetUnitsText;
    result.value = conversion_.Amount;
    result.single = std::move(shown.single);
    result.exact = shown.exact;
    result.rows = capture_.Take();
    Report(outcome);
    capture_.GiveBack(std::move(result.rows));
  }
  return Step::LoopTop;
}

// The disclaimer page stands alone, outside the ring: no prompt, no key.
// Every page begins on a cleared screen, so its rows are the screen's rows
// down to the cursor.
void DialogueLoop::ShowHelpSubject(int subject) {
  if (subject == kDisclaimerSubject) {
    help::ShowDisclaimerPage(screen_);
    if (observer_)
      Report(HelpPage{help::kRingPages, kDisclaimerSubject, true,
                      ScreenRows(screen_, 1, screen_.Row())});
  } else if (observer_) {
    // The callback reports a page while it still stands on the screen, and then announces the wait
    // for a key. The order matters, since ScreenRows reads the live screen and the next page
    // clears it.
    help::ShowHelp(console_, units_, subject, [this](int page, int of, bool last) {
      Report(HelpPage{page, of, last, ScreenRows(screen_, 1, screen_.Row())});
      Awaiting(KeyWait::Kind::HelpPage);
    });
  } else {
    help::ShowHelp(console_, units_, subject);
  }
}

Step DialogueLoop::ErrorTrap() {
  // The fault's refusal is the trap's own rows.
  capture_.Begin();
  screen_.WriteLine("OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;");
  screen_.WriteLine("Please, press any key to restart");
  // Reported before the wait, so an observer has the refusal even when the input ends at the key.
  // The restart then goes through LoopTop, which drops the vector left by the failed step.
  Refuse(Refusal::Kind::Fault);
  Awaiting(KeyWait::Kind::Restart);
  console_.WaitKey();
  return Step::LoopTop;
}

// Reached from both prompts and from an ExitRequest caught in Run. The returned Exit is what ends
// Run's loop.
Step DialogueLoop::ProgramExit() {
  ShowExitPage(screen_);
  Report(RunEnd{true});
  return Step::Exit;
}

// Needs a screen and no loop, so it can be used apart from one. The cursor is hidden last, after
// the page has been written.
void ShowExitPage(console::Screen& screen) {
  screen.SetColour(kYellow);
  screen.Clear();
  help::ShowDisclaimerPage(screen);
  screen.ShowCursor(false);
}

}  // namespace dialogue
