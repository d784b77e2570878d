#pragma once
// Where the full screen's curses calls come from.
#include <string>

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

// The folder of terminfo entries that comes with the module (the 8-colour
// types with their bright colours drawn bold), or empty: none in a build
// with curses linked in.
std::string ModuleTerminfoFolder();

}  // namespace console
