/*
 * Builds one row from left to right with two nested loops sharing a column counter: the outer
 * opens a span, the inner fills it.
 */
#include "web/row_markup.h"

#include "base/cp437.h"

namespace web {

std::string RowMarkup(const console::Screen& screen, int row) {
  std::string out;
  out.reserve(2 * console::kColumns + 64);
  int column = 1;
  while (column <= console::kColumns) {
    const console::Cell first = screen.At(row, column);
    out += "<span class=\"f";
    out += std::to_string(first.foreground);
    out += " b";
    out += std::to_string(first.background);
    out += "\">";
    // The cell that ends a run is not consumed, so it opens the next span; the first cell matches
    // itself, so no span is empty.
    for (; column <= console::kColumns; ++column) {
      const console::Cell cell = screen.At(row, column);
      if (cell.foreground != first.foreground || cell.background != first.background) break;
      switch (cell.code) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += base::GlyphUtf8(cell.code);
      }
    }
    out += "</span>";
  }
  return out;
}

}  // namespace web
