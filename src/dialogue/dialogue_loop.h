#pragma once
// The conversation: CONVERT WHAT?, CONVERT TO? and their commands, as the
// states of one loop.
#include <optional>
#include <string>

#include <optional>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "dialogue/outcome.h"
#include "parse/question.h"
#include "parse/state.h"
#include "parse/temperature_scale.h"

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

// The rows that line ends leave from Begin to Take, by their place in the
// whole output (row plus scrolls), the latest text of each place kept. The
// rows of the prompts and the typed lines are not kept: nothing reads them.
class RowCapture final : public console::RowListener {
 public:
  void RowEnded(const console::Screen& screen, int row) override;
  // Keeps the rows from now on at that place or below it.
  void Begin(long from = 0) {
    used_ = 0;
    from_ = from;
    keeping_ = true;
  }
  // No more rows are kept until the next Begin.
  void End() { keeping_ = false; }
  // The rows kept, without blank rows around them; then End.
  Rows Take();
  // The rows of an outcome that has been reported, for the rows to come to
  // reuse their room.
  void GiveBack(Rows&& rows);

 private:
  // The first used_ entries, in order of place.
  std::vector<std::pair<long, std::string>> rows_;
  Rows spare_;  // the room of the rows last given back
  std::size_t used_ = 0;
  long from_ = 0;
  bool keeping_ = false;
};

class DialogueLoop final : private parse::QuestionListener {
 public:
  // With an observer, every outcome is reported to it and no line history
  // is kept (a headless run).
  DialogueLoop(console::Console& console, parse::Session& session,
               const catalogue::UnitCatalogue& units, OutcomeObserver* observer = nullptr);
  ~DialogueLoop();
  DialogueLoop(const DialogueLoop&) = delete;
  DialogueLoop& operator=(const DialogueLoop&) = delete;

  // Runs until the exit command. console::InputEnded passes through.
  void Run();
  Step step() const { return step_; }

 private:
  void Asking(std::string_view default_key) override;
  void Asked(std::string_view row, const std::string& key, std::string_view unit) override;
  void Awaiting(KeyWait::Kind kind, std::string_view default_key = {}) {
    if (observer_) observer_->Awaiting(KeyWait{kind, std::string(default_key)});
  }
  void Report(const Outcome& outcome) {
    if (observer_) observer_->Reported(outcome);
  }
  void Refuse(Refusal::Kind kind);
  void ReportNote(Note::Kind kind);
  void Reading(console::Prompt prompt) {
    if (observer_) observer_->Reading(prompt);
  }
  long Line() const { return screen_.Row() + screen_.ScrollCount(); }

  Step RunStep(Step step);
  Step LoopTop();
  Step RuleStep();
  Step PromptLineStep();
  Step ReadStep();
  Step TargetTop();
  Step TargetPromptStep();
  Step TargetReadStep();

  bool ReuseStoredText();
  std::optional<Step> RunCommand();
  Step HandOff();
  std::optional<Step> RunTargetCommand();
  Step ConvertToTarget();
  Step TargetDimensionRequest();
  void ShowTemperature(parse::TemperatureScale scale);
  void ShowDimensions();
  void ShowHelpSubject(int subject);
  Step ErrorTrap();
  Step ProgramExit();
  // Erases the three rows above the cursor and writes the text there.
  void ReprintOverThreeRows(const std::string& text);

  console::Console& console_;
  console::Screen& screen_;
  parse::Session& session_;
  const catalogue::UnitCatalogue& units_;
  OutcomeObserver* observer_;
  RowCapture capture_;
  parse::Conversion conversion_;
  std::string InputLine;
  std::size_t shown_length_ = 0;  // of the entry as it stands on the screen
  // The target of a "QUANTITY to TARGET" line, for CONVERT TO? to take as
  // if it had been typed there.
  std::optional<std::string> typed_target_;
  Step step_ = Step::LoopTop;
};

// The end of the program: the screen cleared and the disclaimer page left.
void ShowExitPage(console::Screen& screen);

}  // namespace dialogue
