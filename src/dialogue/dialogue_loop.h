#pragma once
// The conversation: CONVERT WHAT?, CONVERT TO? and their commands, as the
// states of one loop.
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "parse/state.h"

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

class DialogueLoop {
 public:
  DialogueLoop(console::Console& console, parse::Session& session,
               const catalogue::UnitCatalogue& units)
      : console_(console), screen_(console.screen()), session_(session), units_(units) {}

  // Runs until the exit command. console::InputEnded passes through.
  void Run();
  Step step() const { return step_; }

 private:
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
  void ShowHelpSubject(int subject);
  Step ErrorTrap();
  Step ProgramExit();
  // Erases the three rows above the cursor and writes the text there.
  void ReprintOverThreeRows(const std::string& text);

  console::Console& console_;
  console::Screen& screen_;
  parse::Session& session_;
  const catalogue::UnitCatalogue& units_;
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
