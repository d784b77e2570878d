// The program in a web page: the same dialogue on the page's terminal. The
// history lives in a file of the page's memory filesystem, which the page
// fills from localStorage before the start and copies back whenever the
// file is replaced (page/page.js). Leaving the program leaves its exit page
// on the screen; Enter then starts it again.
#include <exception>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "dialogue/program.h"
#include "history/history_file.h"
#include "web/browser/web_terminal.h"

namespace {

// The page's copy knows this path too.
constexpr char kHistoryPath[] = "/kalidor/history";

}  // namespace

int main() {
  web::WebTerminal terminal;
  for (;;) {
    console::Screen screen;
    {
      console::Console console(screen, terminal);
      history::KeepHistoryIn(console, {kHistoryPath, "/"});
      try {
        dialogue::RunProgram(console);
      } catch (const std::exception& e) {
        terminal.ShowStop(e.what());
      }
    }  // the history file is flushed with the console
    terminal.Present(screen);
    terminal.Tell(screen);  // the exit page before the offer
    terminal.OfferRestart(true);
    while (terminal.WaitKey(screen) != std::string(1, console::key::kEnter)) {
    }
    terminal.OfferRestart(false);
  }
}
