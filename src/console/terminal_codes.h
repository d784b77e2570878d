#pragma once
// The pure parts of a curses backend: which key text a curses key code
// stands for, which curses colours show a PC colour, and the screen as
// plain SGR text. Kept apart from curses so they can be tested without a
// terminal; the curses key numbers below are the fixed ones of ncurses and
// the backend checks them against its headers.
#include <cstdint>
#include <string>

#include "console/screen.h"

namespace console {

namespace curses_key {
inline constexpr int kDown = 0402, kUp = 0403, kLeft = 0404, kRight = 0405,
                     kHome = 0406, kBackspace = 0407, kF0 = 0410, kDelete = 0512,
                     kInsert = 0513, kPageDown = 0522, kPageUp = 0523, kEnter = 0527,
                     kEnd = 0550, kResize = 0632;
}  // namespace curses_key

// What one key read from curses means to the console.
struct KeyEvent {
  enum Kind { kKey, kIgnore, kInterrupt, kSuspend, kResize };
  Kind kind = kIgnore;
  std::string text;  // the key text when kind is kKey
  bool operator==(const KeyEvent&) const = default;
};

// function_key: the code is a curses KEY_* number (get_wch's KEY_CODE_YES);
// otherwise it is a typed Unicode character.
KeyEvent MapKey(bool function_key, char32_t code);

// Curses colour numbers (COLOR_BLACK 0 ... COLOR_WHITE 7, 8-15 bright) and
// attributes that show a PC colour pair on a terminal of `colours` colours.
struct TerminalColour {
  int foreground = 0;
  int background = 0;
  bool bold = false;   // bright foreground on an 8-colour terminal
  bool blink = false;  // foregrounds 16-31
  bool operator==(const TerminalColour&) const = default;
};
TerminalColour MapColour(int pc_foreground, int pc_background, int colours);

// The screen's rows as UTF-8 glyphs, each ended by "\n", from row 1 down to
// the row above the cursor when the cursor stands in column 1 of a blank
// rest of the screen (so a shell prompt that follows takes the cursor's
// place), else down to the last row with text or the cursor's row. With
// `sgr`, in their colours by SGR sequences, reset before every line end so
// no colour spills past the row.
std::string PageText(const Screen& screen, bool sgr, int colours);

}  // namespace console
