/*
 * Draws blocks and questions relative to where the cursor already stands, so a caller must leave
 * it one row below the typed line. DrawResult and DrawOverTypedRow blank that line first, so that
 * nothing typed remains beside a shorter row. PageRows goes the other way and reads text back off
 * the screen.
 */
#include "dialogue/render.h"

#include <algorithm>

#include "console/block_rows.h"
#include "console/lines.h"

namespace dialogue {

void DrawResult(console::Screen& screen, const std::string& target, const base::Block& rows) {
  // With the cursor on row 5 the target's row is 4; on row 1 the maximum keeps it at 1.
  const int target_row = std::max(1, screen.Row() - 1);
  screen.Locate(target_row, 1);
  screen.ShowCursor(true);
  console::BlankLine(screen);
  screen.Locate(target_row, 1);
  screen.WriteLine(target);
  console::Draw(screen, rows);
}

void DrawOverTypedRow(console::Screen& screen, const base::Block& rows) {
  const int typed_row = screen.Row() - 1;
  screen.Locate(typed_row, 1);
  screen.ShowCursor(true);
  console::BlankLine(screen);
  screen.Locate(typed_row, 1);
  console::Draw(screen, rows);
}

void DrawReuseNote(console::Screen& screen, const base::Block& rows) {
  screen.Locate(std::max(screen.Row() - 1, 1));
  screen.ShowCursor(true);
  console::Draw(screen, rows);
  screen.SetColour(console::kYellow);
}

std::string AskQuestion(console::Console& console, const parse::UnitQuestion& question) {
  console::Screen& screen = console.screen();
  screen.SetColour(console::kBrightWhite, console::kBlue);
  screen.ShowCursor(true);
  screen.Write(question.row);
  screen.Locate(std::nullopt, question.cursor_column);
  std::string key = console.WaitKey();
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Locate(std::nullopt, 1);
  return key;
}

Rows PageRows(const console::Screen& screen) {
  Rows rows;
  for (int row = 1; row <= screen.Row(); ++row) {
    std::string_view codes = screen.RowCodeView(row);
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the row becomes empty
    // text.
    rows.emplace_back(codes.substr(0, codes.find_last_not_of(' ') + 1));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}


}  // namespace dialogue
