#include "console/terminal_codes.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/terminal.h"

namespace console {
namespace {

// PC colour order (blue before red) to the curses/ANSI order.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

KeyEvent MapKey(bool function_key, char32_t code) {
  auto text = [](std::string t) { return KeyEvent{KeyEvent::kKey, std::move(t)}; };
  auto extended = [&](int scan) { return text(key::Extended(scan)); };
  if (function_key) {
    switch (code) {
      case curses_key::kLeft: return extended(key::kLeft);
      case curses_key::kRight: return extended(key::kRight);
      case curses_key::kUp: return extended(key::kUp);
      case curses_key::kDown: return extended(key::kDown);
      case curses_key::kHome: return extended(key::kHome);
      case curses_key::kEnd: return extended(key::kEnd);
      case curses_key::kInsert: return extended(key::kInsert);
      case curses_key::kDelete: return extended(key::kDelete);
      case curses_key::kPageUp: return extended(key::kPageUp);
      case curses_key::kPageDown: return extended(key::kPageDown);
      case curses_key::kBackspace: return text(std::string(1, key::kBackspace));
      case curses_key::kEnter: return text(std::string(1, key::kEnter));
      case curses_key::kResize: return {KeyEvent::kResize, {}};
      default: break;
    }
    if (code >= curses_key::kF0 + 1 && code <= curses_key::kF0 + 10)
      return extended(key::kF1 + static_cast<int>(code - curses_key::kF0 - 1));
    return {};
  }
  switch (code) {
    case 3: return {KeyEvent::kInterrupt, {}};
    case 26: return {KeyEvent::kSuspend, {}};
    case '\n':
    case '\r': return text(std::string(1, key::kEnter));
    case 127: return text(std::string(1, key::kBackspace));
    case 0: return {};
    default: break;
  }
  if (code < 0x80) return text(std::string(1, static_cast<char>(code)));
  // A typed character counts only when the screen has a code for it.
  std::string utf8;
  AppendUtf8(utf8, code);
  std::string codes = FromUtf8(utf8);
  if (codes.size() != 1 || codes[0] == '?') return {};
  return text(codes);
}

TerminalColour MapColour(int pc_foreground, int pc_background, int colours) {
  TerminalColour out;
  out.blink = pc_foreground >= 16;
  int fg = pc_foreground & 15;
  out.background = kPcToAnsi[pc_background & 7];
  out.foreground = kPcToAnsi[fg & 7];
  if (fg >= 8) {
    if (colours >= 16) out.foreground += 8;
    else out.bold = true;
  }
  return out;
}

std::string PageText(const Screen& screen, bool sgr, int colours) {
  auto blank = [&](int row) {
    for (int column = 1; column <= kColumns; ++column) {
      uint8_t code = screen.At(row, column).code;
      if (code != ' ' && code != 0 && code != 255) return false;
    }
    return true;
  };
  int last = kRows;
  while (last > 0 && blank(last)) --last;
  bool cursor_at_line_start = screen.Column() == 1 && !screen.AfterEnd();
  last = std::max(last, cursor_at_line_start ? screen.Row() - 1 : screen.Row());
  std::string out;
  for (int row = 1; row <= last; ++row) {
    int last_fg = -1, last_bg = -1;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (sgr && (cell.foreground != last_fg || cell.background != last_bg)) {
        TerminalColour c = MapColour(cell.foreground, cell.background, colours);
        out += "\x1b[0";
        if (c.bold) out += ";1";
        if (c.blink) out += ";5";
        out += c.foreground >= 8 ? ";9" : ";3";
        out += static_cast<char>('0' + (c.foreground & 7));
        out += ";4";
        out += static_cast<char>('0' + c.background);
        out += 'm';
        last_fg = cell.foreground;
        last_bg = cell.background;
      }
      out += GlyphUtf8(cell.code);
    }
    if (sgr) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace console
