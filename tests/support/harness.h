#pragma once
// The whole program driven by scripted keys, checked on the screen model.
// The program runs on a thread of its own that blocks when it waits for a
// key and none is queued, so a test can type half a line, look at the
// screen, and type the rest while the program is still inside one step.
#include <memory>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "dialogue/memory.h"
#include "support/screen_rows.h"

namespace testing_dialogue {

class Harness {
 public:
  // Starts the program and answers the exchange-rate question with the
  // entry and Enter; the program then waits at its first CONVERT WHAT?.
  explicit Harness(std::string_view rate_entry = "");
  // Starts the program and types nothing: it waits at the rate question.
  static Harness Bare();
  // As the first, with the catalogue's own vocabulary alone (--strict).
  static Harness Strict();
  Harness(Harness&&) noexcept;
  Harness& operator=(Harness&&) noexcept;
  ~Harness();

  // Types the keys ("\r" is Enter) and returns when the program waits for
  // a key with none left, or has ended.
  void Type(std::string_view keys);
  void Press(std::string key);

  const console::Screen& screen() const;
  // What lasts between lines: the texts kept for reuse, the rate.
  const dialogue::Memory& memory() const;
  bool Exited() const;
  int ExitStatus() const;
  // The row the cursor is on: where the next entry will be typed.
  int Row() const { return screen().Row(); }

 private:
  struct Run;
  explicit Harness(std::unique_ptr<Run> run);
  std::unique_ptr<Run> run_;
};

}  // namespace testing_dialogue
