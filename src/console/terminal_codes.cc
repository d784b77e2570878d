/*
 * Turns the cells of a screen into what a terminal can show: a PC colour pair into terminal
 * colours or, where there are none, into attributes, and the whole screen into text with optional
 * SGR sequences. PageText asks MapColour or MapWithoutColour whenever the colours change along a
 * row. No state is kept between calls.
 */
#include "console/terminal_codes.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/cp437_ascii.h"
#include "base/message_text.h"

namespace console {
namespace {

// PC colour order (blue before red) to the curses/ANSI order.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

// Foregrounds from 16 up blink: 28 is 16 + 12, and the low three bits of 12 are 4, which maps to
// 1. With 16 colours that gives 9, with 8 colours 1 and bold.
TerminalColour MapColour(int pc_foreground, int pc_background, int colours) {
  TerminalColour out;
  out.blink = pc_foreground >= 16;
  int fg = pc_foreground & 15;
  out.background = kPcToAnsi[pc_background & 7];
  out.foreground = kPcToAnsi[fg & 7];
  if (fg >= 8) {
    if (colours >= 16) out.foreground += 8;
    else if (fg != kYellow) out.bold = true;
  }
  return out;
}

TerminalAttributes MapWithoutColour(int pc_foreground, int pc_background, bool terminal_has_dim) {
  TerminalAttributes out;
  out.blink = pc_foreground >= 16;
  int fg = pc_foreground & 15;
  if (fg >= 8) out.bold = fg != kYellow;
  else out.dim = terminal_has_dim;
  out.reverse = (pc_background & 7) != kBlue;
  return out;
}

std::string TerminalTypeNamed(std::string_view term) {
  return "the terminal type \"" + base::QuotedForMessage(term) + "\"";
}

std::string PageText(const Screen& screen, bool sgr, int colours, bool utf8, bool dim) {
  auto blank = [&](int row) {
    for (int column = 1; column <= kColumns; ++column) {
      uint8_t code = screen.At(row, column).code;
      if (code != ' ' && code != 0 && code != 255) return false;
    }
    return true;
  };
  int last = kRows;
  while (last > 0 && blank(last)) --last;
  // A cursor waiting in column 1 needs no row of its own: with text down to row 3 and the cursor
  // at the start of row 5, rows 1 to 4 are written.
  bool cursor_at_line_start = screen.Column() == 1 && !screen.AfterEnd();
  last = std::max(last, cursor_at_line_start ? screen.Row() - 1 : screen.Row());
  std::string out;
  for (int row = 1; row <= last; ++row) {
    // Set to -1 so that the first cell of a row writes its sequence anew, since the row before
    // ended in a reset.
    int last_fg = -1, last_bg = -1;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (sgr && (cell.foreground != last_fg || cell.background != last_bg)) {
        out += "\x1b[0";
        if (colours > 0) {
          TerminalColour c = MapColour(cell.foreground, cell.background, colours);
          if (c.bold) out += ";1";
          if (c.blink) out += ";5";
          // Bright colours take SGR 90 to 97, the others 30 to 37: foreground 12 is written as
          // ";94".
          out += c.foreground >= 8 ? ";9" : ";3";
          out += static_cast<char>('0' + (c.foreground & 7));
          out += ";4";
          out += static_cast<char>('0' + c.background);
        } else {
          TerminalAttributes a = MapWithoutColour(cell.foreground, cell.background, dim);
          if (a.bold) out += ";1";
          if (a.dim) out += ";2";
          if (a.blink) out += ";5";
          if (a.reverse) out += ";7";
        }
        out += 'm';
        last_fg = cell.foreground;
        last_bg = cell.background;
      }
      if (utf8) out += base::GlyphUtf8(cell.code);
      else out += base::AsciiGlyphOf(cell.code).ascii;
    }
    if (sgr) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace console
