/*
 * Writes text on fresh screens and checks which cells it fills and where the cursor is left, then
 * how rows read back as text. The placement tests turn on a state the cursor keeps besides its row
 * and column: after 80 characters from column 1 it stays on column 80, marked as after the end,
 * and the wrap waits for the next printable character. Rows 1 to 24 scroll as the text area, while
 * row 25 keeps its text through line ends and ClearTextArea.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "console/lines.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

std::string Xs(int n, char c = 'x') { return std::string(n, c); }

struct Place {
  int row, column;
  bool after_end;
};

// Column 80 alone cannot tell a cursor on the last cell from one past it, so the flag is compared
// too.
void ExpectPlace(const Screen& s, Place p) {
  EXPECT_EQ(s.Row(), p.row);
  EXPECT_EQ(s.Column(), p.column);
  EXPECT_EQ(s.AfterEnd(), p.after_end);
}

TEST(ScreenPlacement, EightyCharactersWithoutLineEndLeaveTheCursorAfterTheEnd) {
  Screen s;
  s.Write(Xs(80));
  ExpectPlace(s, {1, 80, true});
  s.Write("y");  // the next printable character goes to the next row
  EXPECT_EQ(s.At(2, 1).code, 'y');
}

TEST(ScreenPlacement, EightyCharactersWithLineEndTakeOneRow) {
  Screen s;
  s.WriteLine(Xs(80));
  ExpectPlace(s, {2, 1, false});
}

TEST(ScreenPlacement, MoveWithRowOnlyKeepsTheAfterTheEndState) {
  Screen s;
  s.Write(Xs(80));
  // Only the row changes, so the pending wrap goes along: the y lands on row 6, not row 5.
  s.Locate(5);
  s.Write("y");
  EXPECT_EQ(s.At(6, 1).code, 'y');
  s.Locate(10, 3);
  s.Write("z");
  EXPECT_EQ(s.At(10, 3).code, 'z');
}

TEST(ScreenPlacement, TextThatDoesNotFitTheRestOfTheRowStartsOnTheNextRow) {
  struct Case {
    int column;
    int length;
    int expected_row;
    int expected_column;
  };
  // From column 71, 10 characters end exactly at column 80 and stay; 11 would need column 81, so
  // they move down whole. The 100 fit no row, but at column 1 they start in place.
  for (Case c : {Case{1, 80, 1, 1}, Case{2, 80, 2, 1}, Case{71, 10, 1, 71},
                 Case{71, 11, 2, 1}, Case{1, 100, 1, 1}}) {
    Screen s;
    s.Locate(1, c.column);
    s.Write(Xs(c.length, 'a'));
    EXPECT_EQ(s.At(c.expected_row, c.expected_column).code, 'a')
        << "column " << c.column << " length " << c.length;
    if (c.expected_row == 2 && c.column > 1) {
      EXPECT_EQ(s.At(1, c.column).code, ' ');
    }
  }
}

TEST(ScreenPlacement, TextOf256OrMoreAlwaysStartsOnANewRow) {
  Screen s;
  s.Write(Xs(256));
  EXPECT_EQ(s.At(1, 1).code, ' ');
  EXPECT_EQ(s.At(2, 1).code, 'x');
}

TEST(ScreenPlacement, LineEndOnRows24And25ScrollsTheTextAreaOnly) {
  for (int row : {24, 25}) {
    Screen s;
    s.Locate(1, 1);
    s.Write("top");
    s.Locate(2, 1);
    s.Write("second");
    s.Locate(25, 1);
    s.Write("bar");
    s.Locate(row, 1);
    s.LineEnd();
    ExpectPlace(s, {24, 1, false});
    EXPECT_ROW(s, 1, "second");
    EXPECT_ROW(s, 24, "");
    EXPECT_ROW(s, 25, "bar");
  }
}

TEST(ScreenPlacement, RuleAndBlankLineOnRow25ScrollAndLeaveTheCursorOnRow24) {
  Screen s;
  s.Locate(3, 1);
  s.Write("three");
  s.Locate(25, 1);
  console::BlankLine(s);
  ExpectPlace(s, {24, 1, false});
  EXPECT_ROW(s, 2, "three");
}

TEST(ScreenPlacement, ZoneMovesGoToTheNextZoneStart) {
  Screen s;
  s.WriteZoned("a");  // column 2 -> zone at 15
  EXPECT_EQ(s.Column(), 15);
  s.WriteZoned("");  // at a zone start: a whole zone further
  EXPECT_EQ(s.Column(), 29);
  s.WriteZoned(Xs(20));  // ends at column 49 -> 57
  EXPECT_EQ(s.Column(), 57);
  s.WriteZoned("b");  // the next zone would start after 57: a line end
  ExpectPlace(s, {2, 1, false});
}

TEST(ScreenText, GlyphsOfControlCodesAndBoxDrawing) {
  Screen s;
  s.Write(std::string{'\x10', '\x11', '\x18', '\x1B', '\xC4', '\xB3', '\xF1', '\xF8'});
  // RowText gives UTF-8, so 22 counts bytes: six glyphs of three and two of two.
  EXPECT_EQ(s.RowText(1).substr(0, 22), "►◄↑←─│±°");
  EXPECT_EQ("◄════ ±"_cp, std::string("\x11\xCD\xCD\xCD\xCD \xF1"));
}

TEST(ScreenText, ClearTextAreaKeepsRow25) {
  Screen s;
  s.Locate(25, 1);
  s.Write("bar");
  s.Locate(10, 1);
  s.Write("ten");
  s.ClearTextArea();
  EXPECT_ROW(s, 10, "");
  EXPECT_ROW(s, 25, "bar");
  ExpectPlace(s, {1, 1, false});
  s.Clear();
  EXPECT_ROW(s, 25, "");
}

}  // namespace
