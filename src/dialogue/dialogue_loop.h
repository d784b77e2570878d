#pragma once
// The conversation: CONVERT WHAT?, CONVERT TO? and their commands, as the
// states of one loop. Lines are read by the one reader of parse/, results
// are computed as values and drawn by the renderer.
#include <optional>
#include <string>
#include <vector>

#include "base/block.h"
#include "catalogue/catalogue.h"
#include "console/console.h"
#include "dialogue/memory.h"
#include "dialogue/outcome.h"
#include "convert/temperature.h"
#include "format/result.h"
#include "parse/line_reader.h"
#include "parse/question.h"
#include "parse/state.h"
#include "parse/suggestions.h"
#include "parse/unit_spec.h"

namespace dialogue {

enum class Step {
  LoopTop,
  RuleStep,
  PromptLineStep,
  ReadStep,
  TargetTop,
  TargetPromptStep,
  TargetReadStep,
  Exit,
};

class DialogueLoop final : private parse::QuestionAnswerer {
 public:
  // With an observer, every outcome is reported to it and no line history
  // is kept (a headless run).
  DialogueLoop(console::Console& console, Memory& memory, RunRules rules,
               const catalogue::UnitCatalogue& units, OutcomeObserver* observer = nullptr);
  DialogueLoop(const DialogueLoop&) = delete;
  DialogueLoop& operator=(const DialogueLoop&) = delete;

  // Runs until the exit command. console::InputEnded passes through.
  void Run();
  Step step() const { return step_; }

 private:
  // The questions of ambiguous names, asked on the screen.
  std::string Answer(const parse::UnitQuestion& question) override;

  // A headless run never shows its screen: what it is told is drawn there
  // for nobody, and is left out.
  bool Painting() const { return observer_ == nullptr; }
  // The result to report, its texts keeping their room from the last one.
  Result& NextResult(Result::Kind kind);
  void Awaiting(KeyWait::Kind kind, std::string_view default_key = {}) {
    if (observer_) observer_->Awaiting(KeyWait{kind, std::string(default_key)});
  }
  void Report(const Outcome& outcome) {
    if (observer_) observer_->Reported(outcome);
  }
  // Draws the refusal's rows at the cursor and reports them.
  void Refuse(Refusal::Kind kind, const base::Block& rows);
  // Reports rows already drawn.
  void Refused(Refusal::Kind kind, const base::Block& rows);
  // Refuses a unit text the parser refused, with the names closest to a
  // term that names no unit, outside the rules' own vocabulary.
  void RefuseUnits(const parse::UnitSpecFailure& failure);
  // The pages of ?? WORD.
  void ShowSearch(const std::string& word);
  void ReportNote(Note::Kind kind, const base::Block& rows);

  Step RunStep(Step step);
  Step LoopTop();
  Step RuleStep();
  Step PromptLineStep();
  Step ReadStep();
  Step TargetTop();
  Step TargetPromptStep();
  Step TargetReadStep();

  // The commands (commands.cc).
  std::optional<Step> RunCommand(const parse::QuantityLine& read);
  std::optional<Step> RunTargetCommand(const parse::TargetLine& read);
  // The text that stands in for "=" or an empty line.
  std::string StoredText(std::string_view typed);
  void ShowHelpSubject(int subject);

  // Parses a unit text into the conversion, on its side.
  std::optional<parse::UnitSpecFailure> ParseUnits(std::string& units);
  // The outcomes of a line.
  Step HandOff(const parse::QuantityLine& read);
  Step ConvertToTarget(std::string units);
  // A target of units joined by ";": every unit but the last a whole number.
  Step ConvertToMixedTarget(const std::vector<std::string>& parts);
  // A part of a mixed target as first read: its text, one of its unit,
  // and the keys its questions took.
  struct MixedPart {
    std::string text;
    parse::Conversion one;
    std::vector<std::string> keys;
  };
  std::string PartUnits(const MixedPart& part, double number);
  // Shows a conversion's block and reports it; `target` is the restated
  // target, `raw` the value before cleaning.
  Step ShowConversion(const std::string& target, double raw, bool reciprocal,
                      std::vector<Result::Part> mixed = {});
  Step TargetDimensionRequest(std::string units);
  void ShowTemperature(const parse::QuantityLine& read);
  void ShowDimensions();
  Step ErrorTrap(const format::ConversionResult* shown = nullptr);
  Step ProgramExit();
  void RememberTarget(const std::string& line);
  // Erases the three rows above the cursor and writes the text there.
  void ReprintOverThreeRows(const std::string& text);

  console::Console& console_;
  console::Screen& screen_;
  Memory& memory_;
  const RunRules rules_;
  const catalogue::UnitCatalogue& units_;
  OutcomeObserver* observer_;
  parse::QuantityLine line_read_;  // what the last CONVERT WHAT? line read as
  parse::Conversion conversion_;
  std::string typed_line_;          // the last line typed at CONVERT WHAT?
  format::ConversionResult shown_;  // the last conversion's result, for its room
  convert::TemperatureResult temperature_;  // the last temperature, for its room
  Outcome outcome_;                 // the last result reported, for its room
  std::size_t shown_length_ = 0;  // of the entry as it stands on the screen
  // The target of a "QUANTITY to TARGET" line, for CONVERT TO? to take as
  // if it had been typed there: as typed, and its field.
  struct TypedTarget {
    std::string text;
    std::optional<std::string> field;
  };
  std::optional<TypedTarget> typed_target_;
  std::optional<parse::UnitSuggester> suggester_;  // made at the first refused term
  Step step_ = Step::LoopTop;
};

// The end of the program: the screen cleared and the disclaimer page left.
void ShowExitPage(console::Screen& screen);

}  // namespace dialogue
