#include "console/page_rows.h"

#include "base/cp437.h"
#include "console/block_rows.h"

namespace console {

void WriteMarked(Screen& screen, std::string_view row) {
  base::Block block;
  AppendMarked(block, row, static_cast<uint8_t>(screen.Foreground()));
  Draw(screen, block);
}

void AppendMarked(base::Block& block, std::string_view row, uint8_t base_colour) {
  std::size_t start = 0;
  for (std::size_t i = row.find(kMarkOpen); i != std::string_view::npos;
       i = row.find(kMarkOpen, start)) {
    std::size_t close = row.find(kMarkClose, i);
    if (close == std::string_view::npos) break;
    if (i > start) block.Text(base::FromUtf8(row.substr(start, i - start)));
    std::string_view number = row.substr(i + kMarkOpen.size(), close - i - kMarkOpen.size());
    int colour = base_colour;
    if (!number.empty()) {
      colour = 0;
      for (char c : number) colour = colour * 10 + (c - '0');
    }
    block.Colour(static_cast<uint8_t>(colour & 31));
    start = close + kMarkClose.size();
  }
  if (start < row.size()) block.Text(base::FromUtf8(row.substr(start)));
  block.Colour(base_colour);
}

void DrawRows(Screen& screen, int first_row, std::span<const std::string_view> rows) {
  screen.Locate(first_row, 1);
  for (std::string_view row : rows) {
    WriteMarked(screen, row);
    screen.LineEnd();
  }
}

}  // namespace console
