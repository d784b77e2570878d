#include "dialogue/program.h"

namespace dialogue {

// Placeholder until the dialogue loop lands: echoes lines until "/".
int RunProgram(console::Console& console) {
  console::Screen& screen = console.screen();
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Clear();
  screen.ShowCursor(true);
  for (;;) {
    screen.WriteLine("CONVERT WHAT? ");
    std::string line = console.ReadWholeLine();
    if (!line.empty() && line[0] == '/') break;
  }
  screen.Clear();
  screen.WriteLine("Goodbye");
  return 0;
}

}  // namespace dialogue
