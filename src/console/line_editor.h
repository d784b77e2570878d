#pragma once
// The line editor of ReadWholeLine: echo, cursor keys, the readline keys,
// recall of earlier lines and completion of the word before the cursor.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_history.h"
#include "console/screen.h"

namespace console {

inline constexpr std::size_t kMaxLineLength = 255;

// The completions of the word before the cursor (the text from the last
// blank to the cursor), each a whole replacement for it. The console knows
// nothing of what the words mean: whoever reads the line supplies them.
using Candidates = std::function<std::vector<std::string>(std::string_view word)>;

// The line being edited, drawn at a fixed start on the screen; the start
// moves up as the text area scrolls under it. Keys go in one at a time;
// the console owns the reading of them.
class LineEditor {
 public:
  // The line starts at the cursor (on the next row after the end of one),
  // and is edited in `line`, which starts empty. Recall and completion are
  // off when history or candidates are null.
  LineEditor(Screen& screen, std::string& line, const LineHistory* history,
             const Candidates* candidates);

  // Returns true when the key ends the line.
  bool Apply(const std::string& key);

  bool AtEnd() const { return pos_ == line_.size(); }

  // Characters from the blank up typed at the end of the line, echoed as
  // Type would echo them one key at a time.
  void TypeRun(std::string_view text);

 private:
  void Navigate(int scan);

  // The readline keys that do not clash with what the dialogue reads.
  bool Edit(char c);

  // Up (-1) goes to older lines, Down (+1) back towards the line that was
  // being typed, which is kept while older ones are shown.
  void Recall(int step);

  // The first Tab completes the word before the cursor as far as all its
  // candidates agree; each further Tab (Shift-Tab backwards) puts the next
  // candidate in its place, then the common beginning again.
  void Complete(bool again, int step);

  void Type(char c);

  // A paste that did not fit: one row under the line says so, and stays.
  void ShowCutNotice();

  void Erase(std::size_t at, std::size_t count);

  // Puts the text in place of count characters at `at`, the cursor after it.
  void Replace(std::size_t at, std::size_t count, std::string_view text);

  void Redraw(std::size_t old_length);

  Screen& screen_;
  const LineHistory* history_;
  const Candidates* candidates_;
  std::string& line_;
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
  // Inside a bracketed paste, and whether it lost characters to the limit.
  bool pasting_ = false;
  bool cut_ = false;
  int notice_offset_ = 0;  // the notice's row below start_row_; 0 for none
};

// The row under a line that a paste made too long.
inline constexpr std::string_view kPasteCutNotice =
    "(The paste went past the line's 255 characters: the rest was dropped.)";

}  // namespace console
