#include "console/console.h"

#include <algorithm>

namespace console {
namespace {

// Control keys with an editing meaning; every other control character is
// typed, and shows as its glyph.
constexpr char kCtrlA = 1, kCtrlE = 5, kTab = 9, kCtrlK = 11, kCtrlU = 21, kCtrlW = 23;
constexpr int kShiftTab = 15;

// What rubs out the rest of a line that got shorter.
const std::string kBlanks(kMaxLineLength, ' ');

std::string CommonBeginning(const std::vector<std::string>& texts) {
  std::string common = texts.front();
  for (const std::string& t : texts) {
    std::size_t n = 0;
    while (n < common.size() && n < t.size() && common[n] == t[n]) ++n;
    common.resize(n);
  }
  return common;
}

// The line being edited, drawn at a fixed start on the screen; the start
// moves up as the text area scrolls under it.
class LineEditor {
 public:
  LineEditor(Screen& screen, const LineHistory* history, const Candidates* candidates)
      : screen_(screen), history_(history), candidates_(candidates) {
    if (screen_.AfterEnd()) screen_.LineEnd();
    start_row_ = screen_.Row();
    start_column_ = screen_.Column();
    if (history_) recalled_ = history_->size();
  }

  // Returns true when the key ends the line.
  bool Apply(const std::string& key) {
    bool completing = completing_;
    completing_ = false;
    if (key.size() == 2 && key[0] == '\0') {
      int scan = static_cast<unsigned char>(key[1]);
      if (scan == kShiftTab && candidates_) {
        Complete(completing, -1);
      } else {
        Navigate(scan);
      }
    } else if (key.size() == 1 && key[0] == key::kEnter) {
      pos_ = line_.size();
      Redraw(line_.size());
      screen_.LineEnd();
      return true;
    } else if (key.size() == 1 && key[0] == key::kBackspace) {
      if (pos_ > 0) Erase(pos_ - 1, 1);
    } else if (key.size() == 1 && key[0] == kTab && candidates_) {
      Complete(completing, +1);
    } else if (key.size() == 1) {
      if (!Edit(key[0])) Type(key[0]);
    }
    return false;
  }

  const std::string& line() const { return line_; }
  bool AtEnd() const { return pos_ == line_.size(); }

  // Characters from the blank up typed at the end of the line, echoed as
  // Type would echo them one key at a time.
  void TypeRun(std::string_view text) {
    completing_ = false;
    text = text.substr(0, kMaxLineLength - line_.size());
    line_.append(text);
    pos_ = line_.size();
    long scrolls = screen_.ScrollCount();
    screen_.PutText(text);
    start_row_ -= static_cast<int>(screen_.ScrollCount() - scrolls);
  }

 private:
  void Navigate(int scan) {
    std::size_t old = line_.size();
    switch (scan) {
      case key::kLeft: if (pos_ > 0) --pos_; break;
      case key::kRight: if (pos_ < line_.size()) ++pos_; break;
      case key::kHome: pos_ = 0; break;
      case key::kEnd: pos_ = line_.size(); break;
      case key::kInsert: insert_ = !insert_; break;
      case key::kDelete: if (pos_ < line_.size()) { Erase(pos_, 1); return; } break;
      case key::kUp: Recall(-1); return;
      case key::kDown: Recall(+1); return;
      default: return;
    }
    Redraw(old);
  }

  // The readline keys that do not clash with what the dialogue reads.
  bool Edit(char c) {
    std::size_t old = line_.size();
    switch (c) {
      case kCtrlA: pos_ = 0; break;
      case kCtrlE: pos_ = line_.size(); break;
      case kCtrlU: Erase(0, pos_); return true;
      case kCtrlK: Erase(pos_, line_.size() - pos_); return true;
      case kCtrlW: {
        std::size_t from = pos_;
        while (from > 0 && line_[from - 1] == ' ') --from;
        while (from > 0 && line_[from - 1] != ' ') --from;
        Erase(from, pos_ - from);
        return true;
      }
      default: return false;
    }
    Redraw(old);
    return true;
  }

  // Up (-1) goes to older lines, Down (+1) back towards the line that was
  // being typed, which is kept while older ones are shown.
  void Recall(int step) {
    if (!history_) return;
    std::size_t newest = history_->size();
    if (step < 0 && recalled_ == 0) return;
    if (step > 0 && recalled_ >= newest) return;
    if (recalled_ == newest) draft_ = line_;
    recalled_ = step < 0 ? recalled_ - 1 : recalled_ + 1;
    Replace(0, line_.size(), recalled_ == newest ? draft_ : (*history_)[recalled_]);
  }

  // The first Tab completes the word before the cursor as far as all its
  // candidates agree; each further Tab (Shift-Tab backwards) puts the next
  // candidate in its place, then the common beginning again.
  void Complete(bool again, int step) {
    if (again && !cycle_.empty()) {
      int stops = static_cast<int>(cycle_.size()) + 1;
      choice_ = (choice_ + 1 + step + stops) % stops - 1;
      const std::string& text = choice_ < 0 ? common_ : cycle_[static_cast<std::size_t>(choice_)];
      Replace(word_start_, shown_, text);
      shown_ = text.size();
      completing_ = true;
      return;
    }
    cycle_.clear();
    std::size_t start = pos_ == 0 ? std::string::npos : line_.rfind(' ', pos_ - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::string word = line_.substr(start, pos_ - start);
    std::vector<std::string> fitting;
    for (std::string& c : (*candidates_)(word))
      if (line_.size() - word.size() + c.size() <= kMaxLineLength && c.find('\0') == c.npos)
        fitting.push_back(std::move(c));
    if (fitting.empty()) return;
    if (fitting.size() == 1) {
      Replace(start, word.size(), fitting.front());
      return;
    }
    std::string common = CommonBeginning(fitting);
    if (common.size() > word.size()) {
      Replace(start, word.size(), common);
    } else {
      common = word;
    }
    word_start_ = start;
    common_ = std::move(common);
    shown_ = common_.size();
    cycle_ = std::move(fitting);
    choice_ = -1;
    completing_ = true;
  }

  void Type(char c) {
    std::size_t old = line_.size();
    bool at_end = pos_ == line_.size();
    if (insert_ || at_end) {
      if (line_.size() >= kMaxLineLength) return;
      if (at_end)
        line_.push_back(c);
      else
        line_.insert(pos_, 1, c);
    } else {
      line_[pos_] = c;
    }
    ++pos_;
    if (at_end) {
      // The cursor stands after the line: a redraw would only add this one.
      long scrolls = screen_.ScrollCount();
      screen_.Put(static_cast<uint8_t>(c));
      start_row_ -= static_cast<int>(screen_.ScrollCount() - scrolls);
      return;
    }
    Redraw(old);
  }

  void Erase(std::size_t at, std::size_t count) {
    if (count == 0) return;
    std::size_t old = line_.size();
    line_.erase(at, count);
    pos_ = at;
    Redraw(old);
  }

  // Puts the text in place of count characters at `at`, the cursor after it.
  void Replace(std::size_t at, std::size_t count, std::string_view text) {
    std::size_t old = line_.size();
    line_.replace(at, count, text);
    if (line_.size() > kMaxLineLength) line_.resize(kMaxLineLength);
    pos_ = std::min(at + text.size(), line_.size());
    Redraw(old);
  }

  void Redraw(std::size_t old_length) {
    long scrolls = screen_.ScrollCount();
    screen_.Locate(start_row_, start_column_);
    Screen::CursorPlace at_cursor = screen_.Place();
    long scrolls_at_cursor = scrolls;
    std::string_view text = line_;
    if (pos_ > 0) {
      screen_.PutText(text.substr(0, pos_));
      at_cursor = screen_.Place();
      scrolls_at_cursor = screen_.ScrollCount();
    }
    screen_.PutText(text.substr(pos_));
    if (old_length > line_.size()) screen_.PutText(kBlanks.substr(0, old_length - line_.size()));
    // Only the scrolls after the cursor's place was taken move it up.
    start_row_ -= static_cast<int>(screen_.ScrollCount() - scrolls);
    at_cursor.row -= static_cast<int>(screen_.ScrollCount() - scrolls_at_cursor);
    if (pos_ < line_.size()) {
      // The cursor stands on the character at pos_, not after the one before.
      std::size_t offset = static_cast<std::size_t>(start_column_ - 1) + pos_;
      at_cursor = {start_row_ + static_cast<int>(offset / kColumns),
                   static_cast<int>(offset % kColumns) + 1, false};
    } else if (pos_ == 0) {
      at_cursor = {start_row_, start_column_, false};
    }
    screen_.Restore(at_cursor);
  }

  Screen& screen_;
  const LineHistory* history_;
  const Candidates* candidates_;
  std::string line_;
  std::size_t pos_ = 0;
  bool insert_ = true;
  int start_row_ = 1;
  int start_column_ = 1;
  std::size_t recalled_ = 0;  // the history line shown; its size for the draft
  std::string draft_;
  // The candidates being cycled through after a Tab.
  bool completing_ = false;
  std::vector<std::string> cycle_;
  std::string common_;
  int choice_ = -1;  // -1 shows the common beginning
  std::size_t word_start_ = 0;
  std::size_t shown_ = 0;
};

}  // namespace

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

void Console::KeepHistoryIn(std::string path) {
  history_file_ = std::make_unique<HistoryFile>(std::move(path));
  HistoryFile::Contents contents = history_file_->Load();
  what_history_ = std::move(contents.what);
  to_history_ = std::move(contents.to);
}

std::string Console::ReadWholeLine(Prompt prompt) {
  LineHistory* history = HistoryOf(prompt);
  LineEditor editor(screen_, history, history && candidates_ ? &candidates_ : nullptr);
  for (;;) {
    if (editor.AtEnd()) {
      std::string_view ahead = terminal_.TypedAhead();
      std::size_t plain = 0;
      while (plain < ahead.size() && static_cast<unsigned char>(ahead[plain]) >= ' ') ++plain;
      if (plain > 0) {
        editor.TypeRun(ahead.substr(0, plain));
        terminal_.TakeTyped(plain);
        continue;
      }
    }
    if (editor.Apply(WaitKey())) return editor.line();
  }
}

void Console::Remember(Prompt prompt, std::string_view line) {
  LineHistory* history = HistoryOf(prompt);
  if (history && history->Add(line) && history_file_) history_file_->Record(prompt, line);
}

std::optional<std::string> ExtractField(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::string();
  std::string field;
  std::string_view rest;
  if (line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    field = std::string(line.substr(i + 1, close - i - 1));
    rest = line.substr(close + 1);
    std::size_t next = rest.find_first_not_of(' ');
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  } else {
    std::size_t comma = line.find(',', i);
    field = std::string(line.substr(i, comma == std::string_view::npos ? line.npos : comma - i));
    field.erase(field.find_last_not_of(' ') + 1);
    rest = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
  }
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return field;
}

std::string Console::ReadField(std::string_view prompt_text, Prompt prompt) {
  for (;;) {
    screen_.Write(prompt_text);
    if (auto field = ExtractField(ReadWholeLine(prompt))) return *field;
    if (screen_.Column() != 1 || screen_.AfterEnd()) screen_.LineEnd();
    screen_.WriteLine("Redo from start");
  }
}

}  // namespace console
