#include "dialogue/loading_notice.h"

namespace dialogue {

void ShowLoadingNotice(console::Screen& screen) {
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Write("Prodigious initial preparations in RAM ");
  // The row where the notice begins; should the line end scroll the text
  // area, the row follows the notice so that the next output covers it.
  int row = screen.Row();
  long scrolls = screen.ScrollCount();
  screen.SetColour(console::kBlinkYellow);
  screen.Write("\x04 \x04 \x04");
  screen.SetColour(console::kYellow);
  screen.WriteLine(" therefore please bear with us.");
  row -= static_cast<int>(screen.ScrollCount() - scrolls);
  screen.ShowCursor(false);
  screen.Locate(row < 1 ? 1 : row, 1);
}

}  // namespace dialogue
