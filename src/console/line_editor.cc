/*
 * Turns keys into edits of one line and keeps its picture on the screen in step. Apply sorts each
 * key, and what it calls either moves the cursor, changes the text or ends the line. A change
 * inside the line ends in Redraw, which repaints from the start cell; characters typed at the end
 * are only echoed. Both ways take the scrolls they caused off start_row_, because the next Redraw
 * begins there. No path lets the line grow past kMaxLineLength, on which the sizes of kBlanks and
 * of the cut in TypeRun rest.
 */
#include "console/line_editor.h"

#include <algorithm>

#include "console/terminal.h"

namespace console {
namespace {

// Control keys with an editing meaning; every other control character is
// typed, and shows as its glyph.
constexpr char kCtrlA = 1, kCtrlD = 4, kCtrlE = 5, kTab = 9, kCtrlK = 11, kCtrlU = 21, kCtrlW = 23;
constexpr int kShiftTab = 15;

// What rubs out the rest of a line that got shorter.
const std::string kBlanks(kMaxLineLength, ' ');

// Shortens the first text against each of the others, byte by byte: "metre" and "metric" leave
// "metr". The list must not be empty, since front() is read at once.
std::string CommonBeginning(const std::vector<std::string>& texts) {
  std::string common = texts.front();
  for (const std::string& t : texts) {
    std::size_t n = 0;
    while (n < common.size() && n < t.size() && common[n] == t[n]) ++n;
    common.resize(n);
  }
  return common;
}

}  // namespace

// After a full row the cursor still counts as on column 80, so the line end comes first and the
// line starts at column 1 of the next row. recalled_ equal to the history's size stands for the
// draft.
LineEditor::LineEditor(Screen& screen, std::string& line, const LineHistory* history,
                       const Candidates* candidates)
    : screen_(screen), history_(history), candidates_(candidates), line_(line) {
  line_.clear();
  if (screen_.AfterEnd()) screen_.LineEnd();
  start_row_ = screen_.Row();
  start_column_ = screen_.Column();
  if (history_) recalled_ = history_->size();
}

// completing_ is cleared for each key and set again only by Complete, so any other key, even one
// without effect, ends the cycling and the next Tab looks up candidates afresh.
bool LineEditor::Apply(const std::string& key) {
  bool completing = completing_;
  completing_ = false;
  if (key.size() == 2 && key[0] == '\0') {
    int scan = static_cast<unsigned char>(key[1]);
    if (scan == kShiftTab && candidates_) {
      Complete(completing, -1);
    } else if (scan == key::kPasteStart) {
      pasting_ = true;
      cut_ = false;
    } else if (scan == key::kPasteEnd) {
      pasting_ = false;
      if (cut_) ShowCutNotice();
    } else {
      Navigate(scan);
    }
  } else if (key.size() == 1 && key[0] == key::kEnter) {
    // At the end of the line the cursor already stands after its echo.
    if (!AtEnd()) {
      // A long line may go on below the cursor's row; without this step LineEnd would lead onto
      // its own next row, and later output would overwrite it.
      pos_ = line_.size();
      Redraw(line_.size());
    }
    // Past the notice, which stays with the line it belongs to.
    if (notice_offset_ > 0) screen_.Locate(start_row_ + notice_offset_, 1);
    screen_.LineEnd();
    return true;
  } else if (key.size() == 1 && key[0] == kCtrlD && line_.empty()) {
    // Ctrl-D on an empty line ends it, as the end of input would: the
    // reader takes that line for leaving.
    line_.assign(1, kCtrlD);
    screen_.LineEnd();
    return true;
  } else if (key.size() == 1 && key[0] == key::kBackspace) {
    if (pos_ > 0) Erase(pos_ - 1, 1);
  } else if (key.size() == 1 && key[0] == kTab && candidates_) {
    Complete(completing, +1);
  } else if (key.size() == 1) {
    // Ctrl-D on a line with text and Tab without candidates come here too; Edit has no case for
    // them, so they are typed.
    if (!Edit(key[0])) Type(key[0]);
  }
  return false;
}

// The cursor must be at the end of the line, because the text is appended to it but echoed
// wherever the screen's cursor stands.
void LineEditor::TypeRun(std::string_view text) {
  completing_ = false;
  text = text.substr(0, kMaxLineLength - line_.size());
  line_.append(text);
  pos_ = line_.size();
  long scrolls = screen_.ScrollCount();
  screen_.PutText(text);
  // Thirty characters from row 24, column 71 fill ten cells, then scroll once for the other
  // twenty: the line now starts on row 23.
  start_row_ -= static_cast<int>(screen_.ScrollCount() - scrolls);
}

void LineEditor::Navigate(int scan) {
  std::size_t old = line_.size();
  switch (scan) {
    case key::kLeft: if (pos_ > 0) --pos_; break;
    case key::kRight: if (pos_ < line_.size()) ++pos_; break;
    case key::kCtrlLeft:  // to the start of this word or the one before
      while (pos_ > 0 && line_[pos_ - 1] == ' ') --pos_;
      while (pos_ > 0 && line_[pos_ - 1] != ' ') --pos_;
      break;
    case key::kCtrlRight:  // past the end of this word or the next
      while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
      while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
      break;
    case key::kHome: pos_ = 0; break;
    case key::kEnd: pos_ = line_.size(); break;
    case key::kInsert: insert_ = !insert_; break;
    case key::kDelete: if (pos_ < line_.size()) { Erase(pos_, 1); return; } break;
    case key::kUp: Recall(-1); return;
    case key::kDown: Recall(+1); return;
    default: return;
  }
  // The length is unchanged here, so this only places the cursor; the keys that change the text
  // have returned above, having drawn it themselves.
  Redraw(old);
}

// Returns true when the key was used up, even if there was nothing to erase; otherwise Apply would
// type it as a glyph.
bool LineEditor::Edit(char c) {
  std::size_t old = line_.size();
  switch (c) {
    case kCtrlA: pos_ = 0; break;
    case kCtrlE: pos_ = line_.size(); break;
    case kCtrlU: Erase(0, pos_); return true;
    case kCtrlK: Erase(pos_, line_.size() - pos_); return true;
    // Blanks before the cursor go first, then the word: at the end of "12 km  " from goes from 7
    // to 5 to 3, and "12 " is left.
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

void LineEditor::Recall(int step) {
  if (!history_) return;
  std::size_t newest = history_->size();
  if (step < 0 && recalled_ == 0) return;
  if (step > 0 && recalled_ >= newest) return;
  // Saved only on leaving the draft, so changes made to a recalled line are lost when another is
  // shown.
  if (recalled_ == newest) draft_ = line_;
  recalled_ = step < 0 ? recalled_ - 1 : recalled_ + 1;
  Replace(0, line_.size(), recalled_ == newest ? draft_ : (*history_)[recalled_]);
}

void LineEditor::Complete(bool again, int step) {
  if (again && !cycle_.empty()) {
    int stops = static_cast<int>(cycle_.size()) + 1;
    // The stops -1 to n-1 are shifted to 0 to n for the remainder, and adding stops keeps it from
    // going negative. With three candidates, Tab from 2 gives 8 % 4 - 1 = -1, and Shift-Tab from
    // -1 gives 3 % 4 - 1 = 2.
    choice_ = (choice_ + 1 + step + stops) % stops - 1;
    const std::string& text = choice_ < 0 ? common_ : cycle_[static_cast<std::size_t>(choice_)];
    Replace(word_start_, shown_, text);
    shown_ = text.size();
    completing_ = true;
    return;
  }
  cycle_.clear();
  // At position 0, pos_ - 1 would wrap round and search the whole line. With the cursor at 6 in
  // "12 km/h" the blank is at 2, so the word is "km/".
  std::size_t start = pos_ == 0 ? std::string::npos : line_.rfind(' ', pos_ - 1);
  start = start == std::string::npos ? 0 : start + 1;
  std::string word = line_.substr(start, pos_ - start);
  std::vector<std::string> fitting;
  // Only candidates that fit the line in place of the word are kept, so Replace cuts none of them
  // and shown_ stays the length really on the line.
  for (std::string& c : (*candidates_)(word))
    if (line_.size() - word.size() + c.size() <= kMaxLineLength && c.find('\0') == c.npos)
      fitting.push_back(std::move(c));
  if (fitting.empty()) return;
  // A single candidate leaves completing_ false: another Tab starts a new search from the
  // completed word.
  if (fitting.size() == 1) {
    Replace(start, word.size(), fitting.front());
    return;
  }
  std::string common = CommonBeginning(fitting);
  if (common.size() > word.size()) {
    Replace(start, word.size(), common);
  } else {
    // The candidates agree on no more than was typed, so the typed word stays and is itself the
    // stop at -1.
    common = word;
  }
  word_start_ = start;
  common_ = std::move(common);
  shown_ = common_.size();
  cycle_ = std::move(fitting);
  choice_ = -1;
  completing_ = true;
}

void LineEditor::Type(char c) {
  std::size_t old = line_.size();
  bool at_end = pos_ == line_.size();
  if (insert_ || at_end) {
    // Only growth is refused: overwriting inside a full line still works. A loss is remembered for
    // the notice only during a paste.
    if (line_.size() >= kMaxLineLength) {
      cut_ = cut_ || pasting_;
      return;
    }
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

// Draws the line with the cursor at its end first, so that the notice lands below its last row. A
// full line from row 21, column 1 ends on row 24; the line end scrolls once, the start becomes 20
// and the offset 4. Being relative to the start, the offset survives later scrolls.
void LineEditor::ShowCutNotice() {
  cut_ = false;
  std::size_t keep = pos_;
  pos_ = line_.size();
  Redraw(line_.size());
  long scrolls = screen_.ScrollCount();
  screen_.LineEnd();
  int row = screen_.Row();
  screen_.PutText(kPasteCutNotice);
  int moved = static_cast<int>(screen_.ScrollCount() - scrolls);
  start_row_ -= moved;
  notice_offset_ = row - start_row_;
  pos_ = keep;
  Redraw(line_.size());
}

void LineEditor::Erase(std::size_t at, std::size_t count) {
  if (count == 0) return;
  std::size_t old = line_.size();
  line_.erase(at, count);
  pos_ = at;
  Redraw(old);
}

void LineEditor::Replace(std::size_t at, std::size_t count, std::string_view text) {
  std::size_t old = line_.size();
  line_.replace(at, count, text);
  if (line_.size() > kMaxLineLength) line_.resize(kMaxLineLength);
  pos_ = std::min(at + text.size(), line_.size());
  Redraw(old);
}

// Draws the text in two parts so as to note the cursor's place between them, then blanks out what
// the old, longer line left. PutText is used because Write could move the text to another row.
void LineEditor::Redraw(std::size_t old_length) {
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
    // From column 71 with pos_ 15 the offset is 85: one row down, column 6.
    at_cursor = {start_row_ + static_cast<int>(offset / kColumns),
                 static_cast<int>(offset % kColumns) + 1, false};
  } else if (pos_ == 0) {
    at_cursor = {start_row_, start_column_, false};
  }
  // Restore keeps the after-the-end state of a line that fills its row, which Locate with a column
  // would clear.
  screen_.Restore(at_cursor);
}

}  // namespace console
