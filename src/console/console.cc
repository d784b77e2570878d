/*
 * Reads lines into one shared buffer, key by key through a line editor unless the terminal hands
 * over a whole line, and repeats a prompt until the line yields a field. Lines go into a prompt's
 * history through Remember, which passes them on to the store if one is set.
 */
#include "console/console.h"

#include "base/field_text.h"

#include "console/line_editor.h"

namespace console {

Console::Console(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}
Console::~Console() = default;

LineHistory* Console::HistoryOf(Prompt prompt) {
  switch (prompt) {
    case Prompt::kConvertWhat: return &what_history_;
    case Prompt::kConvertTo: return &to_history_;
    case Prompt::kOther: break;
  }
  return nullptr;
}

const LineHistory& Console::History(Prompt prompt) const {
  return prompt == Prompt::kConvertTo ? to_history_ : what_history_;
}

void Console::KeepHistory(LineHistory what, LineHistory to, std::unique_ptr<HistoryStore> store) {
  what_history_ = std::move(what);
  to_history_ = std::move(to);
  history_store_ = std::move(store);
}

const std::string& Console::ReadWholeLine(Prompt prompt) {
  if (std::optional<std::string_view> typed = terminal_.TypedLine()) {
    line_.assign(*typed);
    return line_;
  }
  LineHistory* history = HistoryOf(prompt);
  // Without a history, as for kOther, the editor gets no candidates either.
  LineEditor editor(screen_, line_, history, history && candidates_ ? &candidates_ : nullptr);
  for (;;) {
    if (editor.AtEnd()) {
      std::string_view ahead = terminal_.TypedAhead();
      // Counts leading codes from the blank up: with "12\r" ahead it is 2, and the control code is
      // left for WaitKey.
      std::size_t plain = 0;
      while (plain < ahead.size() && static_cast<unsigned char>(ahead[plain]) >= ' ') ++plain;
      if (plain > 0) {
        editor.TypeRun(ahead.substr(0, plain));
        // Taken off here, or the next pass would type the same run again.
        terminal_.TakeTyped(plain);
        continue;
      }
    }
    if (editor.Apply(terminal_.WaitKey(screen_))) return line_;
  }
}

void Console::Remember(Prompt prompt, std::string_view line) {
  LineHistory* history = HistoryOf(prompt);
  // Add refuses empty and repeated lines, so the store skips them too.
  if (history && history->Add(line) && history_store_) history_store_->Record(prompt, line);
}

std::string_view Console::ReadField(std::string_view prompt_text, Prompt prompt) {
  for (;;) {
    screen_.Write(prompt_text);
    if (std::optional<std::string_view> field = base::ExtractField(ReadWholeLine(prompt)))
      return *field;
    if (screen_.Column() != 1 || screen_.AfterEnd()) screen_.LineEnd();
    screen_.WriteLine("Redo from start");
  }
}

}  // namespace console
