#include "web/spoken_rows.h"

#include "base/cp437.h"

namespace web {
namespace {

// Code page 437's shades, box and line drawing and blocks (░ to ▀): they
// draw the screen, they say nothing.
bool IsDrawing(unsigned char code) { return code >= 0xB0 && code <= 0xDF; }

// More new rows than any outcome of a line shows: a page of its own.
constexpr int kPageRows = 16;

}  // namespace

std::string PlainText(std::string_view codes) {
  std::string kept;
  bool blank = true;  // nothing kept yet, or a blank last
  for (char c : codes) {
    const auto code = static_cast<unsigned char>(c);
    if (code == ' ' || code == 0 || code == 0xFF || IsDrawing(code)) {
      if (!blank) kept += ' ';
      blank = true;
      continue;
    }
    kept += c;
    blank = false;
  }
  if (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return base::ToUtf8(kept);
}

std::vector<std::string> SpokenRows::Since(const console::Screen& screen) {
  std::array<std::string, console::kTextRows> now;
  for (int row = 1; row <= console::kTextRows; ++row)
    now[row - 1] = std::string(screen.RowCodeView(row));
  if (!seen_) rows_.fill(std::string(console::kColumns, ' '));
  const long scrolled = screen.ScrollCount() - scrolls_;
  // The row that stood where `row` stands now, before the scrolling.
  auto before = [&](int row) -> const std::string* {
    const long was = row + scrolled;
    return was <= console::kTextRows ? &rows_[was - 1] : nullptr;
  };
  auto changed = [&](int row) {
    const std::string* was = before(row);
    return was == nullptr || *was != now[row - 1];
  };
  const int cursor = screen.CursorVisible() && screen.Row() <= console::kTextRows ? screen.Row() : 0;
  const bool same_cursor_row = cursor != 0 && cursor_row_ != 0 && cursor + scrolled == cursor_row_;

  std::vector<std::string> told;
  auto tell = [&](int row) {
    std::string text = PlainText(now[row - 1]);
    if (!text.empty()) told.push_back(std::move(text));
  };
  int changes = 0;
  for (int row = 1; row <= console::kTextRows; ++row) changes += changed(row) ? 1 : 0;
  if ((scrolled == 0 && changed(1)) || changes >= kPageRows) {
    // Drawn afresh from the top: its title, and the question it asks.
    int title = 1;
    while (title < console::kTextRows && PlainText(now[title - 1]).empty()) ++title;
    tell(title);
    if (cursor > title) tell(cursor);
  } else {
    for (int row = 1; row <= console::kTextRows; ++row)
      if (changed(row) && !(row == cursor && same_cursor_row)) tell(row);
  }
  rows_ = now;
  scrolls_ = screen.ScrollCount();
  cursor_row_ = cursor;
  seen_ = true;
  return told;
}

}  // namespace web
