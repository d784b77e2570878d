#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "dialogue/dialogue_loop.h"
#include "dialogue/outcome.h"
#include "parse/completion.h"
#include "dialogue/memory.h"
#include "dialogue/user_data.h"

namespace dialogue {

// One run of the program: start-up, then the dialogue until the exit command.
class Program {
 public:
  // A given rate entry answers the start-up question without asking it.
  // An observer is told every outcome (a headless run).
  // The user's data, when given, is added to the catalogue at start-up.
  explicit Program(console::Console& console, std::optional<std::string> rate_entry = {},
                   OutcomeObserver* observer = nullptr, UserData* data = nullptr)
      : console_(console), rate_entry_(std::move(rate_entry)), observer_(observer), data_(data) {}
  // The console may outlive the run; its completion must not.
  ~Program() { console_.SetCandidates({}); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs to the end and returns the exit status. console::InputEnded
  // passes through when input runs out.
  int Run();

  const Memory& memory() const { return memory_; }
  // Before Run: the catalogue's own vocabulary alone, no everyday notation.
  void Strict(bool on) { rules_.reading.Everyday = !on; }
  // Before Run: whether a "QUANTITY to TARGET" line typed at CONVERT WHAT?
  // is split there (off when the caller splits its lines before typing).
  void SplitLines(bool on) { rules_.split_lines = on; }
  const catalogue::UnitCatalogue& units() const { return *units_; }

 private:
  // Returns false when the user left at the exchange-rate question.
  bool StartUp();

  console::Console& console_;
  std::optional<std::string> rate_entry_;
  OutcomeObserver* observer_;
  UserData* data_;
  Memory memory_;
  RunRules rules_;
  std::optional<catalogue::UnitCatalogue> units_;
  std::optional<parse::UnitWordCompleter> completer_;
  std::unique_ptr<DialogueLoop> loop_;
};

// The whole program on a console. Returns the process exit status.
int RunProgram(console::Console& console, std::optional<std::string> rate_entry = {},
               bool strict = false, UserData* data = nullptr);

}  // namespace dialogue
