// Rows of page text with colour marks, as every help page draws them.
#include "console/page_rows.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/screen_rows.h"

namespace {

using console::MarkedWidth;
using console::Screen;

TEST(MarkedWidth, CountsGlyphsNotBytesNorMarksAndRefusesWhatTheScreenCannotShow) {
  struct Case {
    std::string_view row;
    int width;
  };
  // A width of -1 means the row is refused. The fifth row counts "? 1" as 3 and " for" as 4, which
  // makes 7. A colour has one or two digits and goes up to 31, so 015 is refused for its length
  // although its value would be in range.
  const Case cases[] = {
      {"", 0},
      {"plain", 5},
      {"╔══╗", 4},                 // three bytes each
      {"°±ⁿ", 3},                  // two and three bytes
      {"⟨15⟩? 1⟨⟩ for", 7},        // marks take no columns
      {"⟨31⟩_⟨⟩", 1},
      {"⟨0⟩x", 1},
      {"⟨15⟩ unclosed ⟨", -1},
      {"⟨32⟩ no such colour", -1},
      {"⟨1a⟩ not a number", -1},
      {"⟨015⟩ three digits", -1},
      {"no such glyph: €", -1},
      {"a lone continuation byte \x80", -1},
      {"a cut glyph \xE2\x95", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkedWidth(c.row), c.width) << c.row;
}

TEST(RowsFit, EightyGlyphsFitEightyOneDoNot) {
  constexpr std::string_view full[] = {
      "════════════════════════════════════════════════════════════════════════════════"};
  constexpr std::string_view over[] = {
      "═════════════════════════════════════════════════════════════════════════════════"};
  // Checked while compiling, so RowsFit must stay usable in constant expressions, and a wrong
  // answer stops the build. The row that fits has 80 glyphs but 240 bytes, so a count of bytes
  // would refuse it.
  static_assert(console::RowsFit(full));
  static_assert(!console::RowsFit(over));
}

TEST(DrawRows, MarksColourTheirPiecesAndTheRowColourReturns) {
  Screen s;
  s.SetColour(14);
  // The empty mark goes back to the 14 set above, which gives a 14, b and c 15, d 14 and e 31. The
  // last mark is left open on purpose: its colour must end with the row, so f is 14 again.
  constexpr std::string_view rows[] = {"a⟨15⟩bc⟨⟩d⟨31⟩e", "f"};
  console::DrawRows(s, 3, rows);
  EXPECT_ROWS(s, 3, R"(
    abcde
    f
  )");
  const int colours[] = {14, 15, 15, 14, 31};
  for (int column = 1; column <= 5; ++column)
    EXPECT_EQ(s.At(3, column).foreground, colours[column - 1]) << column;
  EXPECT_EQ(s.At(4, 1).foreground, 14);
  EXPECT_EQ(s.Foreground(), 14);
  EXPECT_EQ(s.Row(), 5);
  EXPECT_EQ(s.Column(), 1);
}

// An empty row is only a line end: it writes nothing over the row.
TEST(DrawRows, AFullRowAndItsLineEndTakeOneRowAndAnEmptyRowOnlyMovesOn) {
  Screen s;
  s.Locate(2, 1);
  // Leaves the cursor in row 2 after the text, while the drawing below is told to start at row 1.
  s.Write("old text");
  constexpr std::string_view rows[] = {
      "════════════════════════════════════════════════════════════════════════════════",
      "",
      "⟨15⟩▐⟨⟩",
  };
  // If the wrap after column 80 and the line end both counted, the empty row would fall on row 3
  // and the last glyph on row 4. Counted once, they fall on 2 and 3, and the cursor ends on 4.
  console::DrawRows(s, 1, rows);
  EXPECT_ROWS(s, 1, R"(
    |════════════════════════════════════════════════════════════════════════════════|
    |old text                                                                        |
    |▐                                                                               |
  )");
  EXPECT_EQ(s.Row(), 4);
}

}  // namespace
