#pragma once
// Every curses function and variable the terminal backend uses, as one
// table of pointers. The program is not linked with ncursesw: the table
// comes from the curses module (kalidor-curses.so, the one object linked
// with it), loaded when the full screen starts, so that the modes without a
// screen never pay for binding curses' symbols at start.
#define NCURSES_WIDECHAR 1
// Functions rather than macros: a macro would reach stdscr or the library
// around the table.
#define NCURSES_NOMACROS 1
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#else
#include <curses.h>
#include <term.h>
#endif

namespace console {

// A C layout, filled in the module and read by the program; the two are
// built together, and size and version tell a module of another build.
struct CursesTable {
  unsigned long size;   // sizeof(CursesTable) in the module
  const char* version;  // the program version the module was built for

  decltype(&::setupterm) setupterm;
  decltype(&::del_curterm) del_curterm;
  decltype(&::tigetstr) tigetstr;
  decltype(&::tigetnum) tigetnum;
  decltype(&::tiparm) tiparm;
  decltype(&::newterm) newterm;
  decltype(&::set_term) set_term;
  decltype(&::delscreen) delscreen;
  decltype(&::endwin) endwin;
  decltype(&::raw) raw;
  decltype(&::noecho) noecho;
  decltype(&::nonl) nonl;
  decltype(&::intrflush) intrflush;
  decltype(&::typeahead) typeahead;
  decltype(&::has_colors) has_colors;
  decltype(&::start_color) start_color;
  decltype(&::assume_default_colors) assume_default_colors;
  decltype(&::init_pair) init_pair;
  decltype(&::leaveok) leaveok;
  decltype(&::idlok) idlok;
  decltype(&::scrollok) scrollok;
  decltype(&::clearok) clearok;
  decltype(&::curs_set) curs_set;
  decltype(&::erase) erase;
  decltype(&::attrset) attrset;
  decltype(&::move) move;
  decltype(&::mvaddnstr) mvaddnstr;
  decltype(&::mvadd_wchnstr) mvadd_wchnstr;
  decltype(&::setcchar) setcchar;
  decltype(&::setscrreg) setscrreg;
  decltype(&::wscrl) wscrl;
  decltype(&::redrawwin) redrawwin;
  decltype(&::refresh) refresh;
  decltype(&::resizeterm) resizeterm;

  // The library's variables, read through these at each use (newterm and
  // resizeterm change them).
  TERMINAL** cur_term;
  WINDOW** stdscr;
  WINDOW** curscr;
  int* line_count;    // LINES
  int* column_count;  // COLS
  int* colour_count;  // COLORS
  int* pair_count;    // COLOR_PAIRS
  chtype* acs_map;
};

}  // namespace console

// The module's one entry.
extern "C" const console::CursesTable* kalidor_curses_table(void);
