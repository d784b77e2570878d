// The curses module: the table of curses calls, the only object linked with
// ncursesw. It has no C++ runtime of its own (no exceptions, no RTTI, no
// libstdc++): a constant table and the function that hands it out.
#include "curses/curses_table.h"

namespace {

// Designated, so that no two pointers of the same type can change places.
const console::CursesTable kTable = {
    .size = sizeof(console::CursesTable),
    .version = KALIDOR_VERSION,
    .setupterm = &::setupterm,
    .del_curterm = &::del_curterm,
    .tigetstr = &::tigetstr,
    .tigetnum = &::tigetnum,
    .tiparm = &::tiparm,
    .newterm = &::newterm,
    .set_term = &::set_term,
    .delscreen = &::delscreen,
    .endwin = &::endwin,
    .raw = &::raw,
    .noecho = &::noecho,
    .nonl = &::nonl,
    .intrflush = &::intrflush,
    .typeahead = &::typeahead,
    .has_colors = &::has_colors,
    .start_color = &::start_color,
    .assume_default_colors = &::assume_default_colors,
    .init_pair = &::init_pair,
    .leaveok = &::leaveok,
    .idlok = &::idlok,
    .scrollok = &::scrollok,
    .clearok = &::clearok,
    .curs_set = &::curs_set,
    .erase = &::erase,
    .attrset = &::attrset,
    .move = &::move,
    .mvaddnstr = &::mvaddnstr,
    .mvadd_wchnstr = &::mvadd_wchnstr,
    .setcchar = &::setcchar,
    .setscrreg = &::setscrreg,
    .wscrl = &::wscrl,
    .redrawwin = &::redrawwin,
    .refresh = &::refresh,
    .resizeterm = &::resizeterm,
    .cur_term = &::cur_term,
    .stdscr = &::stdscr,
    .curscr = &::curscr,
    .line_count = &::LINES,
    .column_count = &::COLS,
    .colour_count = &::COLORS,
    .pair_count = &::COLOR_PAIRS,
    .acs_map = ::acs_map,
};

}  // namespace

extern "C" const console::CursesTable* kalidor_curses_table(void) { return &kTable; }
