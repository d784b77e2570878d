#include "console/console.h"

namespace console {
namespace {

// The line being edited, drawn at a fixed start on the screen; the start
// moves up as the text area scrolls under it.
class LineEditor {
 public:
  explicit LineEditor(Screen& screen) : screen_(screen) {
    if (screen_.AfterEnd()) screen_.LineEnd();
    start_row_ = screen_.Row();
    start_column_ = screen_.Column();
  }

  // Returns true when the key ends the line.
  bool Apply(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0') {
      Navigate(static_cast<unsigned char>(key[1]));
    } else if (key.size() == 1 && key[0] == key::kEnter) {
      pos_ = line_.size();
      Redraw(line_.size());
      screen_.LineEnd();
      return true;
    } else if (key.size() == 1 && key[0] == key::kBackspace) {
      if (pos_ > 0) Erase(--pos_);
    } else if (key.size() == 1) {
      Type(key[0]);
    }
    return false;
  }

  const std::string& line() const { return line_; }

 private:
  void Navigate(int scan) {
    std::size_t old = line_.size();
    switch (scan) {
      case key::kLeft: if (pos_ > 0) --pos_; break;
      case key::kRight: if (pos_ < line_.size()) ++pos_; break;
      case key::kHome: pos_ = 0; break;
      case key::kEnd: pos_ = line_.size(); break;
      case key::kInsert: insert_ = !insert_; break;
      case key::kDelete: if (pos_ < line_.size()) { Erase(pos_); return; } break;
      default: return;
    }
    Redraw(old);
  }

  void Type(char c) {
    std::size_t old = line_.size();
    bool at_end = pos_ == line_.size();
    if (insert_ || at_end) {
      if (line_.size() >= kMaxLineLength) return;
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

  void Erase(std::size_t at) {
    std::size_t old = line_.size();
    line_.erase(at, 1);
    Redraw(old);
  }

  void Redraw(std::size_t old_length) {
    long scrolls = screen_.ScrollCount();
    screen_.Locate(start_row_, start_column_);
    Screen::CursorPlace at_cursor = screen_.Place();
    long scrolls_at_cursor = scrolls;
    for (std::size_t i = 0; i < line_.size(); ++i) {
      screen_.Put(static_cast<uint8_t>(line_[i]));
      if (i + 1 == pos_) {
        at_cursor = screen_.Place();
        scrolls_at_cursor = screen_.ScrollCount();
      }
    }
    for (std::size_t i = line_.size(); i < old_length; ++i) screen_.Put(' ');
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
  std::string line_;
  std::size_t pos_ = 0;
  bool insert_ = true;
  int start_row_ = 1;
  int start_column_ = 1;
};

}  // namespace

std::string Console::ReadWholeLine() {
  LineEditor editor(screen_);
  while (!editor.Apply(WaitKey())) {
  }
  return editor.line();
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

std::string Console::ReadField(std::string_view prompt) {
  for (;;) {
    screen_.Write(prompt);
    if (auto field = ExtractField(ReadWholeLine())) return *field;
    if (screen_.Column() != 1 || screen_.AfterEnd()) screen_.LineEnd();
    screen_.WriteLine("Redo from start");
  }
}

}  // namespace console
