/*
 * Holds the cells, the cursor and the colours in force, and places text on them. Rows are reached
 * through order_, so a scroll turns indices instead of moving cells. Write decides whether a text
 * starts on a new row, PutText splits it at row ends and PutInRow stores each piece. Filling
 * column 80 only sets after_end_; the wrap waits for the next character, so a full row causes no
 * early scroll.
 */
#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "base/cp437.h"

namespace console {

Screen::Screen() {
  // Must come before Clear, which finds the rows through order_: left at zero, every row would
  // share one store.
  for (int r = 0; r < kRows; ++r) order_[r] = static_cast<uint8_t>(r);
  Clear();
}

void Screen::SetColour(int foreground) {
  foreground_ = static_cast<uint8_t>(foreground & 31);
}

void Screen::SetColour(int foreground, int background) {
  SetColour(foreground);
  background_ = static_cast<uint8_t>(background & 7);
}

void Screen::ClearRows(int first, int last) {
  for (int r = first; r <= last; ++r)
    FillBlank(r);
  row_ = 1;
  column_ = 1;
  after_end_ = false;
  Touch();
}

void Screen::Clear() { ClearRows(1, kRows); }
void Screen::ClearTextArea() { ClearRows(1, kTextRows); }

void Screen::Locate(std::optional<int> row, std::optional<int> column) {
  if (row) row_ = std::clamp(*row, 1, kRows);
  if (column) {
    column_ = std::clamp(*column, 1, kColumns);
    after_end_ = false;
  }
  Touch();
}

void Screen::Restore(CursorPlace place) {
  row_ = std::clamp(place.row, 1, kRows);
  column_ = std::clamp(place.column, 1, kColumns);
  after_end_ = place.after_end;
  Touch();
}

void Screen::FillBlank(int row) {
  int r = order_[row - 1];
  ++row_changes_[r];
  std::memset(codes_[r].data(), ' ', kColumns);
  std::memset(foregrounds_[r].data(), foreground_, kColumns);
  std::memset(backgrounds_[r].data(), background_, kColumns);
}

void Screen::ScrollTextArea() {
  // The rows stay where they are stored; only their order turns.
  uint8_t top = order_[0];
  std::memmove(&order_[0], &order_[1], kTextRows - 1);
  // The top row's store becomes row 24 and is blanked for it; row 25's entry is not touched.
  order_[kTextRows - 1] = top;
  FillBlank(kTextRows);
  ++scrolls_;
}

void Screen::LineEnd() {
  after_end_ = false;
  column_ = 1;
  // From row 25 too the text area scrolls, and the cursor goes to row 24.
  if (row_ >= kTextRows) {
    ScrollTextArea();
    row_ = kTextRows;
  } else {
    ++row_;
  }
  Touch();
}

// One copy of the codes and one fill of each colour; the cursor ends as Put
// would leave it.
inline void Screen::PutInRow(std::string_view text) {
  const int r = order_[row_ - 1], c = column_ - 1;
  ++row_changes_[r];
  std::memcpy(&codes_[r][c], text.data(), text.size());
  std::memset(&foregrounds_[r][c], foreground_, text.size());
  std::memset(&backgrounds_[r][c], background_, text.size());
  column_ += static_cast<int>(text.size());
  if (column_ > kColumns) {
    column_ = kColumns;
    after_end_ = true;
  }
}

void Screen::Write(std::string_view text) {
  int room = after_end_ ? 0 : kColumns - column_ + 1;
  // Most texts fit the room left in the row: put there at once.
  if (!text.empty() && static_cast<int>(text.size()) <= room) {
    PutInRow(text);
    Touch();
    return;
  }
  // At column 71 a text of 10 stays and one of 11 starts on the next row. From column 1 a text of
  // 100 simply wraps, but one of 256 or more takes a line end even there.
  bool at_start = column_ == 1 && !after_end_;
  if (text.size() >= 256 ||
      (!at_start && static_cast<int>(text.size()) > room))
    LineEnd();
  PutText(text);
}

void Screen::PutText(std::string_view text) {
  // A row's worth of cells at a time.
  while (!text.empty()) {
    // Wrapping first leaves room for at least one cell, so each pass shortens the text.
    if (after_end_) LineEnd();
    const std::size_t n = std::min<std::size_t>(text.size(), kColumns - column_ + 1);
    PutInRow(text.substr(0, n));
    text.remove_prefix(n);
  }
  Touch();
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void Screen::WriteZoned(std::string_view text) {
  Write(text);
  constexpr int kZone = 14;
  constexpr int kLastZoneStart = 57;
  int column = after_end_ ? kColumns + 1 : column_;
  // Column 20 leads to 29 and column 56 to 57; from 57 on the result is 71 or more, past the last
  // zone, so the row ends.
  int next = ((column - 1) / kZone + 1) * kZone + 1;
  if (next > kLastZoneStart)
    LineEnd();
  else
    Locate(std::nullopt, next);
}

std::string Screen::RowCodes(int row) const { return std::string(RowCodeView(row)); }

std::string Screen::RowText(int row) const { return base::ToUtf8(RowCodeView(row)); }

std::string Screen::ToText() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += RowText(r);
    if (r < kRows) out += '\n';
  }
  return out;
}

}  // namespace console
