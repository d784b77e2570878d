/*
 * Runs the two-prompt conversion dialogue as a state machine: Run keeps the current step, RunStep
 * calls its function, and that function returns the step to take next. A quantity line passes from
 * ReadStep through RunCommand to HandOff, which goes back to an earlier step or on to TargetTop;
 * the target read in TargetReadStep ends in ConvertToTarget or ConvertToMixedTarget, and both
 * finish in ShowConversion. The steps share conversion_, where the quantity is parsed first and
 * the target's units after it, and memory_, whose texts and answers outlast one conversion.
 * Drawing depends on Painting() and reporting on observer_, so the same steps serve a screen and a
 * headless run.
 */
#include "dialogue/dialogue_loop.h"

#include <algorithm>
#include <cmath>

#include "base/cp437.h"
#include "base/fault.h"
#include "console/block_rows.h"
#include "console/lines.h"
#include "convert/compatibility.h"
#include "convert/mixed_units.h"
#include "convert/temperature.h"
#include "dialogue/guidance.h"
#include "dialogue/render.h"
#include "format/number_text.h"
#include "format/result.h"
#include "help/disclaimer.h"
#include "parse/display_forms.h"
#include "parse/quantity.h"
#include "parse/unit_spec.h"
#include "parse/unit_text_check.h"

namespace dialogue {
namespace {

using console::kLightCyan;
using console::kYellow;

// The reminder for the bottom row at both prompts until the first target prompt has been reached;
// after that each prompt has its own text below.
const std::string kFirstReminder =
    "? [ │1│2│3│4│5│6]║?│n  [MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║ EXIT = /+◄──┘"_cp;
const std::string kLaterWhatReminder =
    "? [#]║?│n [MetricPrefix]UNIT [PER [MetPrefix]UNIT]║LastWHAT? '│Ans x║EXIT /+◄──┘"_cp;
const std::string kLaterToReminder =
    "? [│1│2│3│4│5]│[MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║Last TO? '║EXIT / ◄──┘"_cp;
// Sixteen columns of prompt and 64 spaces fill the 80 columns, so whatever stood on the row is
// overwritten. The target prompt does the same with 12 and 68.
const std::string kPromptLine = "┌CONVERT WHAT? ┐"_cp + std::string(64, ' ');
const std::string kTargetPromptLine = " CONVERT TO?" + std::string(68, ' ');

// The exit commands of CONVERT TO?, as the reader takes them.
bool EndsAtTarget(const std::string& line) {
  return parse::ReadTargetLine(line).kind == parse::TargetLine::Kind::Exit;
}

// Leaves the cursor on the bottom row and the colour yellow. A caller that goes on writing above
// must note its row first and Locate back to it.
void WriteRowText(console::Screen& screen, const std::string& text) {
  screen.Locate(console::kRows, 1);
  screen.SetColour(kLightCyan);
  screen.Write(text);
  screen.SetColour(kYellow);
}

// Refusals of a unit text run on in one line, wrapping at column 80, however
// long the echoed term and rest are.
base::Block UnitRefusalRows(const parse::UnitSpecFailure& failure,
                            const std::vector<std::string>& suggestions) {
  base::Block rows;
  rows.Flowing(failure.Message()).Line();
  // With nothing to suggest, the refusal is the failure's message alone, without the question.
  if (suggestions.empty()) return rows;
  std::string row = "Did you mean ";
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    // The last suggestion is joined by "or", the earlier ones by commas: three give "a, b or c?",
    // two give "a or b?", and a single one gets no joiner because i is 0.
    if (i > 0) row += i + 1 == suggestions.size() ? " or " : ", ";
    row += suggestions[i];
  }
  rows.Flowing(row + "?").Line();
  return rows;
}

// A temperature converts to its scales alone: the target is named, as
// typed, in the one row.
base::Block TemperatureTargetRows(const std::string& target) {
  base::Block rows;
  // Tested first, since a target with a semicolon needs to hear that the mixed form is the
  // trouble, even when its parts are scales.
  if (target.find(';') != std::string::npos)
    return rows.Flowing("A TEMPERATURE has no mixed form (;): convert to C, F, K or R; not to `" +
                        target + "'").Line();
  rows.Flowing("A TEMPERATURE converts to C, F, K or R only; not to `" + target + "'").Line();
  return rows;
}

base::Block QuantityCharacterRows(const std::string& character) {
  base::Block rows;
  rows.Flowing("Character `" + character + "' is not allowed in a QUANTITY (a number or an expression)")
      .Line();
  return rows;
}

// A comma that groups no thousands is most often a decimal comma: the
// number is shown as it would be written with a point.
base::Block DecimalCommaRows(const std::string& number) {
  std::string pointed = number;
  // A single comma is taken as the decimal mark: 1.000,5 loses its point and becomes 1000.5. The
  // points must go before the comma is replaced, or the erase would take the new decimal point
  // too. With several commas none can be the decimal mark, so they are dropped and a point stays:
  // 1,00,5.2 becomes 1005.2.
  if (std::count(number.begin(), number.end(), ',') == 1) {
    std::erase(pointed, '.');  // 1.000,5: the points group thousands
    std::replace(pointed.begin(), pointed.end(), ',', '.');
  } else {
    std::erase(pointed, ',');
  }
  base::Block rows;
  rows.Flowing("A comma groups thousands only (1,000); `" + number + "': write `" + pointed + "'")
      .Line();
  return rows;
}

// A mixed quantity's parts stand apart; ";" is for a mixed target.
base::Block QuantitySemicolonRows() {
  base::Block rows;
  rows.Flowing("A `;' is for a TARGET (FEET;INCHES); a mixed QUANTITY is 5 FEET 3 INCHES").Line();
  return rows;
}

std::string DimensionsOf(const catalogue::DimensionVector& v, const catalogue::UnitCatalogue& units) {
  std::string text = convert::DimensionText(v, units.DimensionNames, units);
  // A pure number has no dimension text; the word keeps the mixed-quantity message from reading
  // "is , not".
  return text.empty() ? "DIMENSIONLESS" : text;
}

// The part is named as typed, with its dimensions and the first part's.
base::Block MixedDimensionsRows(const parse::QuantityAnalysis& analysis,
                                const catalogue::UnitCatalogue& units) {
  base::Block rows;
  rows.Flowing("Mixed QUANTITY: `" + analysis.part + "' is " +
               DimensionsOf(analysis.part_dimensions, units) + ", not " +
               DimensionsOf(analysis.first_dimensions, units) + " as `" + analysis.first_part + "'")
      .Line();
  return rows;
}

// Said below the rows of a conversion to the quantity's reciprocal.
const std::string kReciprocalRow = "          (reciprocal conversion)";

base::Block MixedTargetRows(const std::string& why) {
  base::Block rows;
  rows.Flowing(why).Line();
  return rows;
}

base::Block MixedMoneyRows(const std::string& part) {
  return MixedTargetRows("Money has no mixed form (;): convert to one currency unit, not `" +
                         part + "'");
}

// A part of a mixed target that is refused before it is read: an empty
// one, a temperature's scale, or any part when the quantity is money.
std::optional<base::Block> MixedPartRefusal(const std::string& part, bool money) {
  // The order decides which message is given: an empty part is reported as empty even when the
  // quantity is money, and money is refused before the part's text is looked at. No value means
  // that the part may go on to the unit parser.
  if (part.empty())
    return MixedTargetRows("A mixed target names a unit on each side of every `;'");
  if (money) return MixedMoneyRows(part);
  // The scale letters alone are catalogue units (C the coulomb, F the farad).
  if (part.size() > 1 && parse::ScaleOfText(part))
    return MixedTargetRows("A TEMPERATURE has no mixed form (;): `" + part + "'");
  return std::nullopt;
}

// Records the keys that answer a mixed target's questions, for its
// parts to be read again without asking.
class Recording final : public parse::QuestionAnswerer {
 public:
  // Holds references only, so the real answerer and the key list must both outlive this object.
  Recording(parse::QuestionAnswerer& asks, std::vector<std::string>& keys)
      : asks_(asks), keys_(keys) {}
  std::string Answer(const parse::UnitQuestion& question) override {
    // The key is stored first and the stored one returned, so the parser acts on just what Replay
    // will later give back.
    return keys_.emplace_back(asks_.Answer(question));
  }

 private:
  parse::QuestionAnswerer& asks_;
  std::vector<std::string>& keys_;
};

// Gives the recorded keys again, in order.
class Replay final : public parse::QuestionAnswerer {
 public:
  explicit Replay(const std::vector<std::string>& keys) : keys_(keys) {}
  std::string Answer(const parse::UnitQuestion& question) override {
    // If the second reading asks more questions than were recorded, each further one takes its
    // default key, so a replay does not stop to wait for the keyboard.
    return next_ < keys_.size() ? keys_[next_++] : question.default_key;
  }

 private:
  const std::vector<std::string>& keys_;
  std::size_t next_ = 0;
};

}  // namespace

// The switch has no default, which lets the compiler warn when a new kind is left out; the return
// after it serves only a value outside the enumeration.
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
    case Refusal::Kind::TemperatureTarget: return "temperature-target";
    case Refusal::Kind::QuantityCharacter: return "quantity-character";
    case Refusal::Kind::DecimalComma: return "decimal-comma";
    case Refusal::Kind::MixedQuantity: return "mixed-quantity";
    case Refusal::Kind::MixedTarget: return "mixed-target";
    case Refusal::Kind::Fault: return "fault";
  }
  return "refused";
}

// The console, its screen, the memory and the catalogue are used throughout the run and must
// outlive the loop. The observer may be null: nothing is then reported, and typed lines are
// remembered for recall.
DialogueLoop::DialogueLoop(console::Console& console, Memory& memory, RunRules rules,
                           const catalogue::UnitCatalogue& units, OutcomeObserver* observer)
    : console_(console), screen_(console.screen()), memory_(memory), rules_(rules), units_(units),
      observer_(observer) {}

// The unit parser calls this while a step is still running, because ParseUnits and HandOff pass
// *this as the answerer. The wait is announced before AskQuestion, so that an observer knows a key
// is due and which one is the default. The report comes afterwards and gives the key belonging to
// the unit chosen, while the parser receives the key as it was returned.
std::string DialogueLoop::Answer(const parse::UnitQuestion& question) {
  Awaiting(KeyWait::Kind::Question, question.default_key);
  std::string key = AskQuestion(console_, question);
  if (observer_) {
    std::string_view unit = question.UnitForKey(key);
    Report(Question{std::string(question.AskedRow()), question.TakenKey(unit), std::string(unit)});
  }
  return key;
}

// Draws and reports the same rows. A caller with its own way of drawing, such as the input error
// in HandOff, calls Refused directly.
void DialogueLoop::Refuse(Refusal::Kind kind, const base::Block& rows) {
  if (Painting()) console::Draw(screen_, rows);
  Refused(kind, rows);
}

void DialogueLoop::Refused(Refusal::Kind kind, const base::Block& rows) {
  if (observer_) Report(Refusal{kind, rows});
}

void DialogueLoop::RefuseUnits(const parse::UnitSpecFailure& failure) {
  std::vector<std::string> suggestions;
  // Suggestions are made only under the everyday reading and when the failure names a typed term.
  // The suggester is built at the first such failure and kept for later ones. A term like METRE^2
  // is looked up as METRE; without a caret, find gives npos and substr keeps the whole term.
  if (!failure.typed.empty() && rules_.reading.Everyday) {
    if (!suggester_) suggester_.emplace(units_);
    // As typed, prefixes and all, without its power.
    suggestions = (*suggester_)(std::string_view(failure.typed).substr(0, failure.typed.find('^')));
  }
  // Built before the suggestions are moved into the refusal below, since the rows quote them.
  base::Block rows = UnitRefusalRows(failure, suggestions);
  if (Painting()) console::Draw(screen_, rows);
  if (!observer_) return;
  Refusal refusal{Refusal::Kind::Unit, rows};
  refusal.suggestions = std::move(suggestions);
  Report(refusal);
}

Result& DialogueLoop::NextResult(Result::Kind kind) {
  // The Result already held in outcome_ is used again, so its strings and lists can keep their
  // storage between conversions. What the last one left must therefore be cleared here field by
  // field, and a new field of Result needs its line too. The quantity and rows are not cleared:
  // each caller has to set both.
  if (!std::holds_alternative<Result>(outcome_)) outcome_.emplace<Result>();
  Result& result = std::get<Result>(outcome_);
  result.kind = kind;
  result.target.clear();
  result.value = 0;
  result.raw = 0;
  result.single.clear();
  result.cleaned.clear();
  result.exact = false;
  result.rate_source.clear();
  result.rate_date.clear();
  result.rate_old = false;
  result.scale = 0;
  result.scales = {};
  result.target_scale = 0;
  result.exponents = {};
  result.reciprocal = false;
  result.mixed.clear();
  for (std::string& name : result.dimension_names) name.clear();
  return result;
}

void DialogueLoop::ReportNote(Note::Kind kind, const base::Block& rows) {
  if (observer_) Report(Note{kind, rows});
}

void DialogueLoop::Run() {
  while (step_ != Step::Exit) {
    try {
      // The tries are nested because ErrorTrap waits for a key: an ExitRequest or InputEnded
      // thrown during that wait still reaches the outer handlers, which handlers beside it on the
      // same try would not do. The end of input is reported as RunEnd{false} and passed on to
      // Run's caller, whereas an exit request goes through ProgramExit and ends the loop normally.
      try {
        step_ = RunStep(step_);
      } catch (const base::RuntimeFault&) {
        step_ = ErrorTrap();
      }
    } catch (const console::ExitRequest&) {
      step_ = ProgramExit();
    } catch (const console::InputEnded&) {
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
  // Only here are the accumulated dimensions dropped on the quantity's side. A step that returns
  // to RuleStep, PromptLineStep or ReadStep instead keeps them, since ReadStep carries them over
  // its Reset.
  conversion_.Vector.Clear();
  return Step::RuleStep;
}

Step DialogueLoop::RuleStep() {
  if (!Painting()) return Step::PromptLineStep;
  console::RuleLine(screen_);
  // Noted after the rule is drawn and before the reminder moves the cursor to the bottom row, so
  // that the prompt lands just under the rule.
  int row = screen_.Row();
  WriteRowText(screen_, memory_.FirstPass ? kFirstReminder : kLaterWhatReminder);
  screen_.ShowCursor(true);
  screen_.Locate(row, 1);
  return Step::PromptLineStep;
}

Step DialogueLoop::PromptLineStep() {
  if (Painting()) screen_.WriteLine(kPromptLine);
  return Step::ReadStep;
}

Step DialogueLoop::ReadStep() {
  catalogue::DimensionVector accumulated = conversion_.Vector;
  // Everything but the dimensions starts afresh for each line read; they are saved above and put
  // back below.
  conversion_.Reset();
  conversion_.Vector = accumulated;
  // A target from an earlier line that was never used up must not be applied to the quantity about
  // to be read.
  typed_target_.reset();
  screen_.ShowCursor(true);
  // The observer decides before anything is read. kStop ends the loop at once, without the exit
  // page or a RunEnd report; kLeave gives up this prompt and starts again from the top.
  if (observer_) {
    ReadAnswer answer = observer_->Reading(console::Prompt::kConvertWhat);
    if (answer == ReadAnswer::kStop) return Step::Exit;
    if (answer == ReadAnswer::kLeave) return Step::LoopTop;
  }
  std::string& line = typed_line_;
  line.assign(console_.ReadWholeLine(console::Prompt::kConvertWhat));
  // The line that ends the program is not worth recalling: Up after a
  // restart should give the last conversion. A headless run recalls none.
  if (!observer_ && !parse::IsExitLine(line))
    console_.Remember(console::Prompt::kConvertWhat, line);
  // The length as it stands on the screen, from which HandOff works out how many rows an input
  // error has to cover. ReprintOverThreeRows replaces it when a stored text is shown instead.
  shown_length_ = line.size();
  const parse::CatalogueUnitCheck unit_check(units_, rules_.reading);
  const parse::ReadingOptions options{rules_.reading.Everyday, rules_.split_lines, &unit_check};
  parse::QuantityLine& read = line_read_;
  parse::ReadQuantityLine(line, options, false, read);
  // A reuse line is swapped for the text it stands for and read a second time. As line refers to
  // typed_line_, the member changes too, and everything below sees the stored text and not the "="
  // that was typed.
  if (read.kind == parse::QuantityLine::Kind::Reuse) {
    line = StoredText(line);
    ReprintOverThreeRows(line);
    parse::ReadQuantityLine(line, options, true, read);
  }
  if (observer_ && read.target)
    Report(SplitLine{read.typed, *read.target, read.target_field.has_value()});
  // A command gives the next step and ends here; no value means the line is a quantity, to be
  // analysed by HandOff.
  if (auto next = RunCommand(read)) return *next;
  // Kept for TargetReadStep, which takes it in place of a typed line if the quantity is accepted.
  if (read.target) typed_target_ = TypedTarget{*read.target, read.target_field};
  return HandOff(read);
}

std::optional<parse::UnitSpecFailure> DialogueLoop::ParseUnits(std::string& units) {
  // Adds to conversion_ and the shared echo, so a caller sets ConversionSide first and saves
  // beforehand whatever it still needs from the quantity. The text is passed by reference and may
  // be changed.
  return parse::ParseUnitSpec(units, conversion_, memory_.echo, rules_.reading, units_, *this);
}

// A headless run recalls none; the exit commands are not worth recalling.
void DialogueLoop::RememberTarget(const std::string& line) {
  if (!observer_ && !EndsAtTarget(line)) console_.Remember(console::Prompt::kConvertTo, line);
}

void DialogueLoop::ReprintOverThreeRows(const std::string& text) {
  if (!Painting()) return;
  // With the cursor on row 10, rows 9, 8 and 7 are blanked and the text goes on row 7. Near the
  // top the row is held at 1: from row 2, row 1 is blanked three times and written once.
  int below = screen_.Row();
  for (int r = below - 1; r >= below - 3; --r) {
    screen_.Locate(std::max(r, 1), 1);
    console::BlankLine(screen_);
  }
  screen_.Locate(std::max(below - 3, 1), 1);
  screen_.WriteLine(text);
  shown_length_ = text.size();
}

Step DialogueLoop::HandOff(const parse::QuantityLine& read) {
  // The outcome settles where the dialogue resumes. Returning to LoopTop drops the accumulated
  // dimensions; a negative sign and a zero quantity resume at later steps and keep them.
  parse::QuantityAnalysis analysis =
      parse::AnalyseQuantityLine(read, conversion_, memory_.echo, rules_.reading, units_, *this);
  switch (analysis.outcome) {
    case parse::QuantityOutcome::Conversion:
      return Step::TargetTop;
    case parse::QuantityOutcome::Temperature:
      ShowTemperature(read);
      return Step::LoopTop;
    case parse::QuantityOutcome::TemperatureTarget:
      Refuse(Refusal::Kind::TemperatureTarget, TemperatureTargetRows(read.refused_text));
      return Step::LoopTop;
    case parse::QuantityOutcome::QuantityCharacter:
      Refuse(Refusal::Kind::QuantityCharacter, QuantityCharacterRows(read.refused_text));
      return Step::LoopTop;
    case parse::QuantityOutcome::DecimalComma:
      Refuse(Refusal::Kind::DecimalComma, DecimalCommaRows(read.refused_text));
      return Step::LoopTop;
    case parse::QuantityOutcome::QuantitySemicolon:
      Refuse(Refusal::Kind::MixedQuantity, QuantitySemicolonRows());
      return Step::LoopTop;
    case parse::QuantityOutcome::MixedDimensions:
      Refuse(Refusal::Kind::MixedQuantity, MixedDimensionsRows(analysis, units_));
      return Step::LoopTop;
    case parse::QuantityOutcome::DimensionRequest:
      conversion_.PluralFixed = false;
      ShowDimensions();
      return Step::LoopTop;
    case parse::QuantityOutcome::InputError: {
      base::Block rows = InputErrorRows(read.entered);
      // InputErrorScreen needs the number of rows the typed line took, so this case draws for
      // itself and uses Refused for the report alone.
      if (Painting()) InputErrorScreen(screen_, rows, RowsTaken(shown_length_));
      Refused(Refusal::Kind::InputError, rows);
      return Step::LoopTop;
    }
    case parse::QuantityOutcome::NegativeSign:
      // The echo goes back to the last conversion's: nothing new was read.
      memory_.echo.QuantityEcho = memory_.LastConvertedEcho;
      Refuse(Refusal::Kind::NegativeSign,
             base::Block().Line("Negative sign not supported except concerning temperatures!"));
      return Step::PromptLineStep;
    case parse::QuantityOutcome::ZeroQuantity:
      Refuse(Refusal::Kind::ZeroQuantity, QuantityGuidance(analysis.unpaired));
      return Step::RuleStep;
    case parse::QuantityOutcome::UnitFailure:
      // Relies on the analysis carrying a failure whenever its outcome is UnitFailure.
      RefuseUnits(*analysis.failure);
      return Step::LoopTop;
  }
  return Step::LoopTop;
}

Step DialogueLoop::TargetTop() {
  conversion_.PluralFixed = false;
  // Copied before the flag is cleared, because the first target prompt still shows the first
  // reminder. The flag is cleared ahead of the Painting test, so a headless run leaves its first
  // pass as well.
  const bool first = memory_.FirstPass;
  memory_.FirstPass = false;
  if (!Painting()) return Step::TargetPromptStep;
  int row = screen_.Row();
  WriteRowText(screen_, first ? kFirstReminder : kLaterToReminder);
  screen_.ShowCursor(true);
  // The row above the cursor, where the entered line stands, is replaced by the quantity's echo:
  // from row 10, row 9 is blanked and rewritten. At the top of the screen the row is held at 1.
  screen_.Locate(std::max(row - 1, 1), 1);
  console::BlankLine(screen_);
  screen_.Locate(std::max(row - 1, 1), 1);
  screen_.WriteLine(memory_.echo.QuantityEcho);
  return Step::TargetPromptStep;
}

Step DialogueLoop::TargetPromptStep() {
  if (Painting()) screen_.WriteLine(kTargetPromptLine);
  return Step::TargetReadStep;
}

Step DialogueLoop::TargetReadStep() {
  screen_.ShowCursor(true);
  if (observer_) {
    ReadAnswer answer = observer_->Reading(console::Prompt::kConvertTo);
    if (answer == ReadAnswer::kStop) return Step::Exit;
    if (answer == ReadAnswer::kLeave) return Step::LoopTop;
  }
  std::string line;
  if (typed_target_) {
    // Shown where it would have been typed, as the field read echoes it,
    // and recalled by Up at the next CONVERT TO? as a typed one is.
    TypedTarget typed = std::move(*typed_target_);
    // Moving the content out does not empty the optional. Without the reset, a target that leads
    // back to this step, such as one with a numeric prefix, would be taken again endlessly instead
    // of being asked for at the prompt.
    typed_target_.reset();
    if (Painting()) screen_.WriteLine(typed.text);
    RememberTarget(typed.text);
    if (typed.field) {
      line = std::move(*typed.field);
    } else {
      // More than one field: asked again, as the field read asks.
      screen_.WriteLine("Redo from start");
      line = console_.ReadField("", console::Prompt::kConvertTo);
      RememberTarget(line);
    }
  } else {
    line = console_.ReadField("", console::Prompt::kConvertTo);
    RememberTarget(line);
  }
  // Set before any unit is parsed, so that what follows counts for the target and not for the
  // quantity.
  conversion_.ConversionSide = parse::Side::Target;
  const bool everyday = rules_.reading.Everyday;
  parse::TargetLine read = parse::ReadTargetLine(line, false, everyday);
  // As in ReadStep, the stored text takes the place of the line, which is then read again.
  if (read.kind == parse::TargetLine::Kind::Reuse) {
    line = memory_.echo.TargetUnitsText;
    ReprintOverThreeRows(line);
    read = parse::ReadTargetLine(line, true, everyday);
  }
  if (auto next = RunTargetCommand(read)) return *next;
  // Stored only after the commands have returned, so that asking for the rate or help, or a
  // refused prefix, leaves the previous target there to be reused.
  memory_.echo.TargetUnitsText = line;
  switch (read.kind) {
    case parse::TargetLine::Kind::DimensionRequest: return TargetDimensionRequest(read.units);
    case parse::TargetLine::Kind::Exit: return ProgramExit();
    case parse::TargetLine::Kind::Mixed: return ConvertToMixedTarget(read.parts);
    default: return ConvertToTarget(std::move(read.units));
  }
}

Step DialogueLoop::TargetDimensionRequest(std::string units) {
  // The report covers the typed target alone, not the quantity's units.
  conversion_.Vector.Clear();
  conversion_.PluralFixed = false;
  // The text was typed as a target, but it is parsed as a source so that its dimensions are taken
  // by themselves and not against a quantity.
  conversion_.ConversionSide = parse::Side::Source;
  if (auto failure = ParseUnits(units)) {
    RefuseUnits(*failure);
    return Step::LoopTop;
  }
  ShowDimensions();
  return Step::LoopTop;
}

void DialogueLoop::ShowTemperature(const parse::QuantityLine& read) {
  // Either draws the rows or reports a Result, not both. A temperature below absolute zero goes
  // through Refuse, which can do both.
  convert::TemperatureResult& shown = temperature_;
  convert::ConvertTemperature(read.scale, read.quantity, shown);
  if (shown.below_absolute_zero) return Refuse(Refusal::Kind::BelowAbsoluteZero, shown.rows);
  if (Painting()) return console::Draw(screen_, shown.rows);
  Result& result = NextResult(Result::Kind::Temperature);
  result.quantity = memory_.echo.QuantityEcho;
  result.value = shown.value;
  result.scale = "CKFR"[static_cast<int>(read.scale)];  // in the order of the scales
  if (read.target_scale) result.target_scale = "CKFR"[static_cast<int>(*read.target_scale)];
  result.scales = shown.scales;
  result.rows.Swap(shown.rows);  // each keeps the other's room
  Report(outcome_);
}

void DialogueLoop::ShowDimensions() {
  base::Block rows =
      convert::DimensionsReport(conversion_.Vector, memory_.echo.QuantityEcho, units_);
  if (Painting()) return DrawOverTypedRow(screen_, rows);
  Result& result = NextResult(Result::Kind::Dimensions);
  result.quantity = memory_.echo.QuantityEcho;
  result.exponents = conversion_.Vector.Exponents;
  // Both bounds are checked because the two tables may differ in length; names past the
  // catalogue's stay empty, as NextResult left them.
  for (std::size_t d = 0; d < result.dimension_names.size() && d < units_.DimensionNames.size();
       ++d)
    result.dimension_names[d] = units_.DimensionNames[d];
  result.rows = rows;
  Report(outcome_);
}

Step DialogueLoop::ConvertToTarget(std::string units) {
  // What the quantity's side left, for a reciprocal: its product and
  // dimensions, without the texts.
  parse::Conversion before;
  before.Amount = conversion_.Amount;
  before.Start = conversion_.Start;
  before.Scale = conversion_.Scale;
  before.Vector = conversion_.Vector;
  // From here conversion_ also contains the target's side, which is why the quantity's part was
  // copied first.
  if (auto failure = ParseUnits(units)) {
    RefuseUnits(*failure);
    return Step::LoopTop;
  }
  bool reciprocal = false;
  if (std::optional<base::Block> refusal = convert::Incompatibility(conversion_.Vector, units_)) {
    // A target whose dimensions are the quantity's inverse asks for its
    // reciprocal (miles per gallon in litres per kilometre); every other
    // pair is refused.
    if (!rules_.reading.Everyday || !convert::TargetIsInverse(before.Vector, conversion_.Vector)) {
      Refuse(Refusal::Kind::Incompatible, *refusal);
      return Step::LoopTop;
    }
    // Replaces the amount itself, so the plural, the formatted rows, the reported raw value and a
    // fault's value all follow the reciprocal.
    conversion_.Amount = convert::ReciprocalAmount(before, conversion_);
    reciprocal = true;
    // The target's name agrees with the reciprocal, not with the product.
    parse::AdjustTargetNameForm(conversion_, memory_.echo);
  }
  // Needs the final amount, so it comes after the reciprocal; and it comes before the formatting,
  // which takes the target's name from the echo.
  parse::AgreeTargetPlural(conversion_, memory_.echo);
  format::FormatResult(conversion_.Amount, conversion_.MoneyFlag, memory_.echo.TargetUnitsText,
                       shown_);
  // Without a single-precision value the conversion ends in ErrorTrap, whose first row must
  // continue the last result row; an added row would come between them.
  if (reciprocal && shown_.single) shown_.rows.Line(kReciprocalRow);
  return ShowConversion(shown_.target, conversion_.Amount, reciprocal);
}

// Reads a mixed target's part again for its name as a number asks, with
// the answers its first reading was given.
std::string DialogueLoop::PartUnits(const MixedPart& part, double number) {
  // A scratch conversion and echo keep this second reading away from conversion_ and memory_. The
  // number's text is what lets the name fit, as in 1 FOOT but 5 FEET. The parse result is not
  // looked at, because ConvertToMixedTarget has already accepted the same text.
  parse::Conversion c;
  c.Amount = 1;
  c.NumberText = format::NumberToText(number);
  parse::Echo echo;
  Replay replay(part.keys);
  std::string units = part.text;
  parse::ParseUnitSpec(units, c, echo, rules_.reading, units_, replay);
  return echo.SourceUnitsText;
}

Step DialogueLoop::ConvertToMixedTarget(const std::vector<std::string>& parts) {
  // An alias of conversion_, which must stay unchanged until the ratios are taken; each part is
  // parsed into its own Conversion for that reason.
  const parse::Conversion& quantity = conversion_;
  std::vector<MixedPart> read;
  read.reserve(parts.size());
  for (const std::string& text : parts) {
    if (std::optional<base::Block> refusal = MixedPartRefusal(text, quantity.MoneyFlag)) {
      Refuse(Refusal::Kind::MixedTarget, *refusal);
      return Step::LoopTop;
    }
    // Each unit alone, from one of it: its size, its dimensions, its flags.
    MixedPart& part = read.emplace_back();
    part.text = text;
    part.one.Amount = 1;
    part.one.NumberText = "1";
    parse::Echo echo;
    // Questions about a part are asked once, here, and their keys kept with it, so PartUnits can
    // read it again without troubling the user.
    Recording answers(*this, part.keys);
    std::string units = text;
    if (auto failure = parse::ParseUnitSpec(units, part.one, echo, rules_.reading, units_, answers)) {
      RefuseUnits(*failure);
      return Step::LoopTop;
    }
    // MixedPartRefusal looked at the quantity's money flag; whether the part itself is money is
    // known only now that it has been parsed.
    if (part.one.MoneyFlag) {
      Refuse(Refusal::Kind::MixedTarget, MixedMoneyRows(text));
      return Step::LoopTop;
    }
    // The difference of the two dimension vectors is what gets tested. A length less a length
    // leaves 0 and passes; a length less an area leaves 1 - 2 = -1 and is refused.
    catalogue::DimensionVector left = quantity.Vector;
    left.AddScaled(part.one.Vector, -1);
    if (std::optional<base::Block> refusal = convert::Incompatibility(left, units_)) {
      refusal->Flowing("Each unit of a mixed target has the quantity's dimensions: `" + text +
                       "' has not").Line();
      Refuse(Refusal::Kind::Incompatible, *refusal);
      return Step::LoopTop;
    }
  }
  const parse::Conversion& last = read.back().one;
  // Everything is measured in the last unit. For 63 inches to FEET;INCHES the value is 63 and the
  // only size is 12, which splits into 5 whole feet and 3 inches. The list of parts must not be
  // empty, since the last one is taken without a test.
  const double value = convert::AmountRatio(quantity, last);
  std::vector<double> sizes;
  for (std::size_t k = 0; k + 1 < read.size(); ++k)
    sizes.push_back(convert::AmountRatio(read[k].one, last));
  const convert::MixedSplit split = convert::SplitMixed(value, sizes);

  format::MixedShown mixed;
  mixed.negative = split.negative;
  std::string target;
  std::vector<Result::Part> reported;
  // The split keeps the sign apart from its numbers, so each reported part gets it back: minus 63
  // inches is reported as -5 and -3.
  const double sign = split.negative ? -1 : 1;
  for (std::size_t k = 0; k < split.wholes.size(); ++k) {
    mixed.wholes.push_back({split.wholes[k], PartUnits(read[k], split.wholes[k])});
    reported.push_back({mixed.wholes.back().units, sign * split.wholes[k]});
    target += mixed.wholes.back().units + ";";
  }
  mixed.last = split.last;
  mixed.last_units = PartUnits(read.back(), split.last);
  mixed.value = value;
  // The whole value in the last unit needs its own name form: 61 inches is 5 FEET 1 INCH, yet the
  // total reads 61 INCHES.
  mixed.value_units = PartUnits(read.back(), std::fabs(value));
  target += mixed.last_units;
  format::FormatMixedResult(mixed, shown_);
  // The last part is reported with the value FormatResult gives for it, not with the bare
  // remainder. Its result is separate, so shown_ keeps the mixed rows.
  reported.push_back({mixed.last_units, sign * format::FormatResult(split.last, false, "").value});
  // Done last, as quantity refers to this same object. ErrorTrap reports this amount if the value
  // proves too large.
  conversion_.Amount = value;
  return ShowConversion(target, value, false, std::move(reported));
}

Step DialogueLoop::ShowConversion(const std::string& target, double raw, bool reciprocal,
                                  std::vector<Result::Part> mixed) {
  format::ConversionResult& shown = shown_;
  // The caller must have filled shown_ already, and target may refer into it. The target and both
  // answers are stored before the fault check, so they are kept for reuse even when the conversion
  // ends in the trap.
  memory_.echo.TargetUnitsText = target;
  memory_.RawAnswer = shown.raw_answer;
  memory_.AbsAnswer = shown.abs_answer;
  if (Painting()) DrawResult(screen_, target, shown.rows);
  // A value beyond the float range faults at its single-precision row, the
  // RESULT row shown above the trap.
  if (!shown.single) return ErrorTrap(&shown);
  // A rate of the file says whose, and how old, on a row of its own.
  const RatesInUse* rates = conversion_.RatesUsed && memory_.Rates ? &*memory_.Rates : nullptr;
  base::Block rates_note;
  if (rates) {
    rates_note.Line(base::FromUtf8(rates->Note()));
    if (Painting()) console::Draw(screen_, rates_note);
  }
  // Reached only by a conversion that did not fault, so a refused negative quantity brings back
  // the echo of the last one that succeeded.
  memory_.LastConvertedEcho = memory_.echo.QuantityEcho;
  // Comes after the drawing because the Swap below takes the rows out of shown_, which is left
  // with those of an earlier report. The rate row is added after the Swap, to stand below the
  // conversion's own rows.
  if (observer_) {
    Result& result = NextResult(Result::Kind::Conversion);
    result.quantity = memory_.echo.QuantityEcho;
    result.target = target;
    result.value = shown.value;
    result.raw = raw;
    result.single = *shown.single;
    result.cleaned = shown.cleaned;
    result.exact = shown.exact;
    result.reciprocal = reciprocal;
    result.mixed = std::move(mixed);
    result.rows.Swap(shown.rows);  // each keeps the other's room
    if (rates) {
      result.rate_source = rates->file;
      result.rate_date = rates->date;
      result.rate_old = rates->Old();
      result.rows.Line(base::FromUtf8(rates->Note()));
    }
    Report(outcome_);
  }
  return Step::LoopTop;
}

// `shown`: the result whose single-precision row faulted; the trap's first
// row goes on from that row's lead-in.
Step DialogueLoop::ErrorTrap(const format::ConversionResult* shown) {
  base::Block rows;
  rows.Line("OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;")
      .Line("Please, press any key to restart");
  if (Painting()) {
    if (shown) screen_.Write("     or:  ");
    console::Draw(screen_, rows);
  }
  if (observer_) {
    Refusal refusal{Refusal::Kind::Fault, rows};
    // A fault caught in Run has no result and is reported with its rows alone. One from
    // ShowConversion also gives the amount, the quantity, the target and the rows already formed.
    if (shown) {
      refusal.value = conversion_.Amount;
      refusal.quantity = memory_.echo.QuantityEcho;
      refusal.target = shown->target;
      refusal.result_rows = shown->rows;
    }
    Report(refusal);
  }
  // Announced before the wait, so that an observer knows a key is needed. Afterwards the dialogue
  // restarts from the top with memory_ intact.
  Awaiting(KeyWait::Kind::Restart);
  console_.WaitKey();
  return Step::LoopTop;
}

Step DialogueLoop::ProgramExit() {
  // The exit page is shown whether or not the loop is painting, and the report follows it.
  ShowExitPage(screen_);
  Report(RunEnd{true});
  return Step::Exit;
}

void ShowExitPage(console::Screen& screen) {
  // Needs only a screen, so it can be shown without a DialogueLoop. The screen is cleared before
  // the disclaimer is written, and the cursor is hidden last.
  screen.SetColour(kYellow);
  screen.Clear();
  help::ShowDisclaimerPage(screen);
  screen.ShowCursor(false);
}

}  // namespace dialogue
