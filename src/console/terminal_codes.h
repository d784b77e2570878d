#pragma once
// The pure parts of a curses backend: what a key read from the terminal
// means, which curses colours show a PC colour, and the screen as plain SGR
// text. Kept apart from curses so they can be tested without a terminal.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

// What one key read from the terminal means to the console.
struct KeyEvent {
  enum Kind { kKey, kInterrupt, kSuspend };
  Kind kind = kKey;
  std::string text;  // the key text when kind is kKey
  bool operator==(const KeyEvent&) const = default;
};

// Curses colour numbers (COLOR_BLACK 0 ... COLOR_WHITE 7, 8-15 bright) and
// attributes that show a PC colour pair on a terminal of `colours` colours.
// With fewer than 16 (where the backend found no entry that draws the bright
// colours bold for it), a bright colour needs bold, except the ordinary text
// colour: it is the plain yellow there, so that text needs no attribute and
// the terminal's normal state (where curses leaves it after every frame)
// draws it, at one byte a typed character.
struct TerminalColour {
  int foreground = 0;
  int background = 0;
  bool bold = false;   // bright foreground on an 8-colour terminal
  bool blink = false;  // foregrounds 16-31
  bool operator==(const TerminalColour&) const = default;
};
TerminalColour MapColour(int pc_foreground, int pc_background, int colours);

// The attributes that stand a PC colour pair apart where no colour is drawn
// (NO_COLOR, or a terminal without colours) and every cell is in the
// terminal's own colours. The ordinary text (yellow on blue) needs none; the other bright
// colours (questions, the reminder row, the help pages' keys) are bold; the
// dark ones (the rate's grey default) recede as dim where the terminal has
// it; blink stays; a background other than blue is reverse video.
struct TerminalAttributes {
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const TerminalAttributes&) const = default;
};
TerminalAttributes MapWithoutColour(int pc_foreground, int pc_background, bool terminal_has_dim);

// The terminal type as messages name it, quoted: TERM comes from outside
// and may hold control bytes, which are shown escaped.
std::string TerminalTypeNamed(std::string_view term);

// The screen's rows as UTF-8 glyphs, each ended by "\n", from row 1 down to
// the row above the cursor when the cursor stands in column 1 of a blank
// rest of the screen (so a shell prompt that follows takes the cursor's
// place), else down to the last row with text or the cursor's row. With
// `sgr`, in their colours by SGR sequences, reset before every line end so
// no colour spills past the row; with `colours` 0, in the attributes of
// MapWithoutColour instead (dim only with `dim`). Without `utf8`, every
// glyph is its 7-bit look-alike.
std::string PageText(const Screen& screen, bool sgr, int colours, bool utf8 = true,
                     bool dim = false);

}  // namespace console
