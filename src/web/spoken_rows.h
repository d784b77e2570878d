#pragma once
// What the page's log tells a screen reader: the rows the screen gained
// since the last key wait, as plain text. The log hears each outcome as it
// is shown (the restated quantity, the result rows, a refusal, a question)
// without the 25 rows of box drawing the screen itself is made of.
//
// A row counts as new when it differs from the row that stood there at the
// last wait, once the text area's scrolling since then is taken into
// account. The row being typed on is not read out while the cursor stays
// on it, so typed keys are not spoken back. A screen drawn afresh (from the
// top, or two thirds of it at once: a help page, a guidance screen, the
// exit page) is told by its title (its first row with text) and the row
// the cursor waits on, if shown.
// Row 25, the key reminder, is never read out.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace web {

// One row's screen codes as plain UTF-8: box and line drawing become
// blanks, runs of blanks one blank, none at either end.
std::string PlainText(std::string_view codes);

class SpokenRows {
 public:
  // The plain text of the rows new since the last call, top to bottom,
  // rows of no text left out. The first call compares with a blank screen.
  std::vector<std::string> Since(const console::Screen& screen);

 private:
  std::array<std::string, console::kTextRows> rows_;
  long scrolls_ = 0;
  int cursor_row_ = 0;  // 0: no cursor shown at the last wait
  bool seen_ = false;
};

}  // namespace web
