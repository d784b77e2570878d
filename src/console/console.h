#pragma once
// The console operations the dialogue calls: the screen plus keyboard input
// (the line editor, the field read and single-key polling).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "console/line_history.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class Console {
 public:
  Console(Screen& screen, Terminal& terminal);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Reads a typed line with the line editor, echoed at the cursor. Enter
  // ends it with a line end; the result is exactly the characters typed.
  // At the two prompts Up and Down recall that prompt's earlier lines and
  // Tab completes from the candidates. The line stays until the next read:
  // every read is edited in the same storage.
  const std::string& ReadWholeLine(Prompt prompt = Prompt::kOther);
  // Writes the prompt, reads a line and returns its one field (a part of
  // the line, which stays as it does); asks again after "Redo from start"
  // when anything follows the field.
  std::string_view ReadField(std::string_view prompt_text, Prompt prompt = Prompt::kOther);

  void SetCandidates(Candidates candidates) { candidates_ = std::move(candidates); }
  // The histories start with these lines, and from now on each line
  // remembered is also recorded in the store.
  void KeepHistory(LineHistory what, LineHistory to, std::unique_ptr<HistoryStore> store);
  // Records a line accepted at a prompt in its history (and file), unless
  // it is empty or repeats the one before.
  void Remember(Prompt prompt, std::string_view line);
  const LineHistory& History(Prompt prompt) const;
  // The history store's last word at the end of the run (see HistoryStore).
  std::optional<std::string> FinishHistory() {
    return history_store_ ? history_store_->Finish() : std::nullopt;
  }
  // Waits for one key without echo; the marks of a paste are no keys here.
  std::string WaitKey() {
    for (;;) {
      std::string k = terminal_.WaitKey(screen_);
      if (!key::IsPasteMark(k)) return k;
    }
  }
  void Present() { terminal_.Present(screen_); }

 private:
  LineHistory* HistoryOf(Prompt prompt);

  Screen& screen_;
  Terminal& terminal_;
  LineHistory what_history_;
  LineHistory to_history_;
  std::unique_ptr<HistoryStore> history_store_;
  Candidates candidates_;
  std::string line_;  // the line read last
};


}  // namespace console
