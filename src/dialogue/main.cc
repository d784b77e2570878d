// The program entry: the dialogue on the real terminal.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/screen.h"
#include "dialogue/program.h"

int main() {
  if (isatty(STDIN_FILENO) == 0) {
    std::fputs("kalidor: standard input is not a terminal\n", stderr);
    return 2;
  }
  console::Screen screen;
  try {
    console::CursesTerminal terminal;
    console::Console console(screen, terminal);
    if (std::optional<std::string> history = console::HistoryPath())
      console.KeepHistoryIn(*history);
    try {
      int status = dialogue::RunProgram(console);
      terminal.Close(&screen);  // the last page stays on the terminal
      return status;
    } catch (const console::ExitRequest&) {
      terminal.Close();
      return 130;
    } catch (const console::InputEnded&) {
      terminal.Close();
      std::fputs("kalidor: the terminal input has ended\n", stderr);
      return 1;
    }
  } catch (const std::exception& e) {
    // The terminal has been given back by now (its destructor ran).
    std::fprintf(stderr, "kalidor: %s\n", e.what());
    return 1;
  }
}
