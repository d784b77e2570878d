/*
 * Reads a line at a prompt, cuts it down to one field, and asks again when more was typed. Every
 * read edits the same line_, and the field returned is a view into it, so a caller must use or
 * copy it before the next read. Remember is a separate step that puts a line into its prompt's
 * history and then into the store, if there is one.
 */
#include "console/console.h"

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

// A reference cannot be null, so kOther gets what_history_ here, where HistoryOf gives nullptr.
const LineHistory& Console::History(Prompt prompt) const {
  return prompt == Prompt::kConvertTo ? to_history_ : what_history_;
}

void Console::KeepHistory(LineHistory what, LineHistory to, std::unique_ptr<HistoryStore> store) {
  what_history_ = std::move(what);
  to_history_ = std::move(to);
  history_store_ = std::move(store);
}

const std::string& Console::ReadWholeLine(Prompt prompt) {
  LineHistory* history = HistoryOf(prompt);
  // A prompt without a history gets no candidates either, even when some are set.
  LineEditor editor(screen_, line_, history, history && candidates_ ? &candidates_ : nullptr);
  for (;;) {
    if (editor.AtEnd()) {
      // Waiting text goes in as one run, up to the first control character, which is left for
      // WaitKey. With 12 and Enter waiting, plain is 2.
      std::string_view ahead = terminal_.TypedAhead();
      std::size_t plain = 0;
      while (plain < ahead.size() && static_cast<unsigned char>(ahead[plain]) >= ' ') ++plain;
      if (plain > 0) {
        editor.TypeRun(ahead.substr(0, plain));
        terminal_.TakeTyped(plain);
        continue;
      }
    }
    if (editor.Apply(WaitKey())) return line_;
  }
}

void Console::Remember(Prompt prompt, std::string_view line) {
  LineHistory* history = HistoryOf(prompt);
  if (history && history->Add(line) && history_store_) history_store_->Record(prompt, line);
}

std::optional<std::string_view> ExtractField(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::string_view();
  std::string_view field;
  std::string_view rest;
  if (line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    // An unclosed quote takes everything after it, trailing spaces included.
    if (close == std::string_view::npos) return line.substr(i + 1);
    field = line.substr(i + 1, close - i - 1);
    rest = line.substr(close + 1);
    std::size_t next = rest.find_first_not_of(' ');
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  } else {
    std::size_t comma = line.find(',', i);
    field = line.substr(i, comma == std::string_view::npos ? line.npos : comma - i);
    // For an empty field, npos + 1 wraps to 0 and the field stays empty.
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    rest = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
  }
  // One closing comma is accepted: 5, gives 5, while 5,6 leaves 6 and is refused.
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return field;
}

std::string_view Console::ReadField(std::string_view prompt_text, Prompt prompt) {
  for (;;) {
    screen_.Write(prompt_text);
    if (std::optional<std::string_view> field = ExtractField(ReadWholeLine(prompt))) return *field;
    if (screen_.Column() != 1 || screen_.AfterEnd()) screen_.LineEnd();
    screen_.WriteLine("Redo from start");
  }
}

}  // namespace console
