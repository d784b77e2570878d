/*
 * Draws rows with inline colour marks, on the screen or into a block. WalkMarked does the parsing
 * for both and hands texts and colours to two callbacks, so the targets differ only in what these
 * do.
 */
#include "console/page_rows.h"

#include "base/cp437.h"

namespace console {

namespace {

// Walks a marked row: each text between marks, in screen codes, then each
// colour a mark sets, in order; the row's own colour comes back at its end.
template <typename OnText, typename OnColour>
void WalkMarked(std::string_view row, int base_colour, OnText on_text, OnColour on_colour) {
  std::size_t start = 0;
  for (std::size_t i = row.find(kMarkOpen); i != std::string_view::npos;
       i = row.find(kMarkOpen, start)) {
    std::size_t close = row.find(kMarkClose, i);
    // Without a closing bracket the rest of the row, mark included, is written as text.
    if (close == std::string_view::npos) break;
    if (i > start) on_text(base::FromUtf8(row.substr(start, i - start)));
    std::string_view number = row.substr(i + kMarkOpen.size(), close - i - kMarkOpen.size());
    int colour = base_colour;
    if (!number.empty()) {
      colour = 0;
      // Expects digits only, as MarkedWidth checks: "15" gives 1, then 15.
      for (char c : number) colour = colour * 10 + (c - '0');
    }
    on_colour(colour);
    start = close + kMarkClose.size();
  }
  if (start < row.size()) on_text(base::FromUtf8(row.substr(start)));
  on_colour(base_colour);
}

}  // namespace

void WriteMarked(Screen& screen, std::string_view row) {
  WalkMarked(
      row, screen.Foreground(), [&screen](const std::string& text) { screen.Write(text); },
      [&screen](int colour) { screen.SetColour(colour); });
}

void AppendMarked(base::Block& block, std::string_view row, uint8_t base_colour) {
  WalkMarked(
      row, base_colour, [&block](const std::string& text) { block.Text(text); },
      [&block](int colour) { block.Colour(static_cast<uint8_t>(colour & 31)); });
}

void DrawRows(Screen& screen, int first_row, std::span<const std::string_view> rows) {
  screen.Locate(first_row, 1);
  for (std::string_view row : rows) {
    WriteMarked(screen, row);
    // A row of 80 glyphs leaves the cursor on its own row, so this moves down just once. On row 24
    // or 25 it scrolls the text area.
    screen.LineEnd();
  }
}

}  // namespace console
