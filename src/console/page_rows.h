#pragma once
// Fixed screen texts as row data: one UTF-8 string per screen row, in the
// glyphs of the screen's code page, with inline colour marks:
//
//   "   A) Type  ⟨15⟩ ? 1⟨⟩ for the program description screen..."
//
// "⟨n⟩" writes what follows in colour n, "⟨⟩" returns to the colour the row
// started in. The brackets are no screen glyphs, so a mark can never be
// mistaken for text.
#include <span>
#include <string_view>

#include "base/block.h"
#include "base/cp437.h"
#include "console/screen.h"

namespace console {

inline constexpr std::string_view kMarkOpen = "⟨";
inline constexpr std::string_view kMarkClose = "⟩";

// The number of glyphs a marked row puts on the screen, or -1 when a mark
// is malformed (unclosed, or not a colour number 0 to 31) or a character
// is no glyph of the screen.
constexpr int MarkedWidth(std::string_view row) {
  int width = 0;
  for (std::size_t i = 0; i < row.size();) {
    if (row.substr(i).starts_with(kMarkOpen)) {
      std::size_t close = row.find(kMarkClose, i);
      if (close == std::string_view::npos) return -1;
      std::string_view number = row.substr(i + kMarkOpen.size(), close - i - kMarkOpen.size());
      int value = 0;
      for (char c : number) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
      }
      if (number.size() > 2 || value > 31) return -1;
      i = close + kMarkClose.size();
      continue;
    }
    base::cp437_detail::Utf8Step step = base::cp437_detail::NextCodePoint(row, i);
    if (step.length == 0) return -1;
    if (step.cp >= 0x80 && base::cp437_detail::CodeOf(step.cp) < 0) return -1;
    i += step.length;
    ++width;
  }
  return width;
}

// True when every row's marks are well formed, its characters are glyphs
// of the screen, and it fits one screen row.
constexpr bool RowsFit(std::span<const std::string_view> rows) {
  for (std::string_view row : rows) {
    int width = MarkedWidth(row);
    if (width < 0 || width > kColumns) return false;
  }
  return true;
}

// Writes one marked row at the cursor, each piece by the placement rules
// and in its colour, without a line end; the colour in force before is
// restored after it.
void WriteMarked(Screen& screen, std::string_view row);

// The same row as pieces of a block, in the given colour where it has no
// mark, then back to that colour.
void AppendMarked(base::Block& block, std::string_view row, uint8_t base_colour);

// Writes the rows from column 1 of the given row, each followed by a line
// end (a row of 80 glyphs takes one screen row).
void DrawRows(Screen& screen, int first_row, std::span<const std::string_view> rows);

}  // namespace console
