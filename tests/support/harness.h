#pragma once
// The whole program driven by scripted keys, checked on the screen model.
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "dialogue/program.h"
#include "support/screen_rows.h"

namespace testing_dialogue {

class Harness {
 public:
  // Starts the program and answers the exchange-rate question with the
  // entry and Enter; the program then waits at its first CONVERT WHAT?.
  explicit Harness(std::string_view rate_entry = "");

  // Types the keys ("\r" is Enter) and runs until they are used up.
  void Type(std::string_view keys);
  void Press(std::string key);

  const console::Screen& screen() const { return screen_; }
  const parse::Session& session() const { return program_.session(); }
  bool Exited() const { return exited_; }
  // The row the cursor is on: where the next entry will be typed.
  int Row() const { return screen_.Row(); }

 private:
  void RunUntilKeysRunOut();

  console::Screen screen_;
  console::ScriptedTerminal keys_;
  console::Console console_{screen_, keys_};
  dialogue::Program program_{console_};
  bool exited_ = false;
};

}  // namespace testing_dialogue
