#pragma once
// Where the full screen's curses calls come from.

namespace console {

struct CursesTable;

// The curses module (kalidor-curses.so), loaded once from one folder: the
// build folder for the build's own program, else lib/kalidor/modules of the
// prefix the program's real file is installed in; never from a place the
// environment or the current directory names. The module and every folder
// above it must be root's or the user's and writable by nobody else.
// Throws std::runtime_error naming the file and the reason when it is
// missing, fails that check or does not load. In a build
// with the curses archives linked in, the table is the program's own.
const CursesTable& LoadCurses();

}  // namespace console
