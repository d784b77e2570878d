// The curses terminal's frames: the screen model's cells handed to curses,
// only the runs that changed, in the colours and line set the terminal has.
#include "curses/curses_terminal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/cp437_ascii.h"
#include "console/terminal_codes.h"
#include "curses/curses_table.h"
#include "curses/terminal_state.h"
#include "curses/terminfo_probe.h"

static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
              COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7);

namespace console {
namespace {

using curses_detail::Capability;
using curses_detail::InForeground;
using curses_detail::WriteNow;

constexpr char kTooSmall[] = "KALIDOR needs a terminal of at least 80 columns by 25 rows;";

}  // namespace

short CursesTerminal::PairFor(int foreground, int background) {
  short& pair = pairs_[foreground & 15][background & 7];
  if (pair >= 0) return pair;
  if (last_pair_ + 1 >= *curses_.pair_count) return 0;
  ++last_pair_;
  curses_.init_pair(last_pair_, static_cast<short>(foreground), static_cast<short>(background));
  pair = last_pair_;
  return pair;
}

const CursesTerminal::Look& CursesTerminal::LookOf(int foreground, int background) {
  Look& look = looks_[foreground & 31][background & 7];
  if (look.pair >= 0) return look;
  look.pair = 0;
  if (colours_ > 0) {
    TerminalColour c = MapColour(foreground, background, colours_);
    look.pair = PairFor(c.foreground, c.background);
    if (c.bold) look.attributes |= A_BOLD;
    if (c.blink) look.attributes |= A_BLINK;
  } else {
    // No colour drawn: the pair is the terminal's own, attributes tell apart.
    TerminalAttributes a = MapWithoutColour(foreground, background, dim_);
    if (a.bold) look.attributes |= A_BOLD;
    if (a.dim) look.attributes |= A_DIM;
    if (a.blink) look.attributes |= A_BLINK;
    if (a.reverse) look.attributes |= A_REVERSE;
  }
  return look;
}

void CursesTerminal::SetCursor(int state) {
  if (state == cursor_state_) return;
  cursor_state_ = state;
  if (state == 0) {
    curses_.curs_set(0);
    return;
  }
  if (curses_.curs_set(2) == ERR) curses_.curs_set(1);
  if (!block_shape_set_) shape_due_ = !Capability(curses_, "Ss").empty();
}

// The modes outside curses' own: the cursor shape and bracketed paste.
void CursesTerminal::SendModes() {
  if (paste_due_) {
    paste_due_ = false;
    WriteNow(paste_on_);
  }
  if (!shape_due_) return;
  shape_due_ = false;
  const char* shape = curses_.tiparm(Capability(curses_, "Ss").c_str(), 1);  // a blinking block
  if (shape == nullptr) return;
  WriteNow(shape);
  block_shape_set_ = true;
}

void CursesTerminal::DrawTooSmall() {
  curses_.erase();
  curses_.attrset(A_NORMAL);
  // The size is part of the notice, so the user sees what to change.
  std::string notice = std::string(kTooSmall) + " this one is " +
                       std::to_string(*curses_.column_count) + " by " + std::to_string(*curses_.line_count) +
                       ". To go on, make it larger: run resize -s 25 80 in it, or drag the "
                       "window's edge. To leave, press / or \\ or Escape or Ctrl-C.";
  std::string_view text = notice;
  int width = std::max(*curses_.column_count, 1);
  int row = 0;
  while (!text.empty() && row < *curses_.line_count) {
    std::size_t take = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
    if (take < text.size()) {
      std::size_t blank = text.rfind(' ', take);
      if (blank != std::string_view::npos && blank > 0) take = blank;
    }
    curses_.mvaddnstr(row++, 0, text.data(), static_cast<int>(take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  SetCursor(0);
  curses_.refresh();
}

void CursesTerminal::Draw(const Screen& screen) {
  bool whole = garbled_ || stale_ || !drawn_valid_;
  if (garbled_) {
    // Something else wrote on the terminal: start from a cleared screen.
    curses_.erase();
    curses_.clearok(*curses_.curscr, TRUE);
  } else if (stale_) {
    // Only the size changed: every row is written again, with no clearing
    // in between to flash.
    curses_.redrawwin(*curses_.stdscr);
  }
  stale_ = garbled_ = false;
  drawn_version_ = screen.Version();
  too_small_ = *curses_.line_count < kRows || *curses_.column_count < kColumns;
  if (too_small_) {
    DrawTooSmall();
    garbled_ = true;  // the model comes back in full, notice gone, once there is room
    drawn_valid_ = false;
    return;
  }
  long scrolled = screen.ScrollCount() - drawn_scrolls_;
  if (!whole && scrolled > 0 && scrolled < kTextRows) ScrollTextArea(static_cast<int>(scrolled));
  drawn_scrolls_ = screen.ScrollCount();
  for (int row = 1; row <= kRows; ++row) DrawRow(screen, row, whole);
  drawn_valid_ = true;
  // In the after-the-end state the model keeps column 80.
  curses_.move(screen.Row() - 1, screen.Column() - 1);
  SetCursor(screen.CursorVisible() ? 1 : 0);
  curses_.refresh();
  SendModes();
}

// The rows the model scrolled move on the terminal by its scrolling region
// (one short sequence) instead of being written again.
void CursesTerminal::ScrollTextArea(int rows) {
  curses_.setscrreg(0, kTextRows - 1);
  curses_.wscrl(*curses_.stdscr, rows);
  for (int row = 0; row < kTextRows; ++row) {
    if (row + rows < kTextRows) {
      drawn_codes_[row] = drawn_codes_[row + rows];
      drawn_fg_[row] = drawn_fg_[row + rows];
      drawn_bg_[row] = drawn_bg_[row + rows];
      drawn_store_[row] = drawn_store_[row + rows];
      drawn_changes_[row] = drawn_changes_[row + rows];
    } else {
      drawn_fg_[row].fill(0xff);  // no colour of the model: drawn afresh
      drawn_store_[row] = -1;
    }
  }
}

void CursesTerminal::DrawRow(const Screen& screen, int row, bool whole) {
  const char* codes = screen.RowCodeView(row).data();
  const uint8_t* fg = screen.RowForegrounds(row);
  const uint8_t* bg = screen.RowBackgrounds(row);
  auto& drawn_codes = drawn_codes_[row - 1];
  auto& drawn_fg = drawn_fg_[row - 1];
  auto& drawn_bg = drawn_bg_[row - 1];
  int store = screen.RowStore(row);
  unsigned long changes = screen.RowChanges(row);
  if (!whole && drawn_store_[row - 1] == store && drawn_changes_[row - 1] == changes) return;
  drawn_store_[row - 1] = store;
  drawn_changes_[row - 1] = changes;
  int first = 0, last = kColumns - 1;
  if (!whole) {
    auto same = [&](int c) {
      return drawn_codes[c] == static_cast<uint8_t>(codes[c]) && drawn_fg[c] == fg[c] &&
             drawn_bg[c] == bg[c];
    };
    if (std::memcmp(drawn_codes.data(), codes, kColumns) == 0 &&
        std::memcmp(drawn_fg.data(), fg, kColumns) == 0 &&
        std::memcmp(drawn_bg.data(), bg, kColumns) == 0)
      return;
    while (same(first)) ++first;
    while (same(last)) --last;
  }
  cchar_t cells[kColumns];
  for (int c = first; c <= last; ++c) {
    auto code = static_cast<uint8_t>(codes[c]);
    const Look& look = LookOf(fg[c], bg[c]);
    attr_t attributes = look.attributes;
    wchar_t glyph[2] = {0, L'\0'};
    if (utf8_) {
      glyph[0] = static_cast<wchar_t>(base::GlyphOf(code));
    } else {
      // The terminal's own line set where it has the shape in 7 bits, else
      // the look-alike.
      base::AsciiGlyph g = base::AsciiGlyphOf(code);
      glyph[0] = static_cast<unsigned char>(g.ascii);
      if (g.line != 0) {
        chtype line = curses_.acs_map[static_cast<unsigned char>(g.line)];
        chtype text = line & A_CHARTEXT;
        if ((line & A_ALTCHARSET) != 0 && text >= 0x20 && text < 0x7f) {
          glyph[0] = static_cast<wchar_t>(text);
          attributes |= A_ALTCHARSET;
        }
      }
    }
    curses_.setcchar(&cells[c], glyph, attributes, look.pair, nullptr);
    drawn_codes[c] = code;
    drawn_fg[c] = fg[c];
    drawn_bg[c] = bg[c];
  }
  curses_.mvadd_wchnstr(row - 1, first, cells + first, last - first + 1);
}

void CursesTerminal::Present(const Screen& screen) {
  if (!open_) return;
  if (!stale_ && !garbled_ && screen.Version() == drawn_version_) return;
  // Continued in the background (bash's kill continues a stopped job before
  // its signal arrives): drawing would stop the program again for terminal
  // output. The screen comes back whole when fg continues it.
  if (!InForeground()) {
    garbled_ = true;
    return;
  }
  Draw(screen);
}

}  // namespace console
