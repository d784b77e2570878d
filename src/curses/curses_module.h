#pragma once
// Where the full screen's curses calls come from.

namespace console {

struct CursesTable;

// The curses module (kalidor-curses.so), loaded once: from beside the
// program's own file (a build folder) or from lib/kalidor of the prefix it
// is installed in, never from a place the environment or the current
// directory names. Throws std::runtime_error naming the file and the
// loader's reason when neither place has a module that loads. In a build
// with the curses archives linked in, the table is the program's own.
const CursesTable& LoadCurses();

}  // namespace console
