/*
 * Draws the opening banner and the disclaimer page on in-memory screens and compares the cells
 * they leave with the expected text, colours and cursor position. The tests take their banner from
 * one helper that draws it on a fresh screen, so none depends on what another drew. The disclaimer
 * test draws both pages, since its first five rows must match the banner's title box. Fixed
 * wording is compared row by row, while the maker's notice and the legal passage are checked by
 * frame, centring and key phrases.
 */
#include "help/banner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "help/disclaimer.h"
#include "support/screen_rows.h"

namespace {

using console::Screen;

constexpr int kYellow = 14, kBright = 15, kBlink = 31;

Screen Banner() {
  Screen s;
  help::ShowBanner(s);
  return s;
}

// The text written in one row, without the blanks that pad it.
std::string Trimmed(const Screen& s, int row) {
  std::string codes = s.RowCodes(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased and
  // the result is empty. The disclaimer test relies on this for rows 17 to 25.
  codes.erase(codes.find_last_not_of(' ') + 1);
  return codes;
}

TEST(Banner, RowsAndCursor) {
  Screen s = Banner();
  EXPECT_ROW(s, 1, "╔════════════ KALIDOR (v4.08) ═════════════════════════════════════════════════╗");
  EXPECT_ROWS(s, 4, R"(
    |║                  (Total Disclaimer with Full Rights reserved)                ║
    |╚══════════════════════════════════════════════════════════════════════════════╝
    | AT `┌CONVERT... ? ┐'; for (HELP=?[#])║(EXIT)│(_)│(CS)║¢=|), see A)│B)│C) below
    |   A) Type   ? 1 for the program description screen...
    |           ?│? 2 for a full listing of over 300 spell coded, distinct units...
    |             ? 3 for a complete catalog of spell coded metric prefixes...
    |             ? 4 for some illustrative examples...
    |             ? 5 for definitions... ▐ ? 6 for disclaimer.
    |   B) EXIT= \│/ ║ Discretionary _ UNDERLINE unit spec divider ║ Clear Screen CS
    |   C) Type | for ¢ (100_US| =1US↨$ =1.344 Canadian│OtherCurrency, default rate).|
    |                                                                                |
    |                                                                                |
  )");
  // Row 13 fills all 80 columns and its line end adds no row of its own.
  EXPECT_EQ(s.At(13, 80).code, '.');
  EXPECT_EQ(s.Row(), 15);
  EXPECT_EQ(s.Column(), 1);
  EXPECT_FALSE(s.AfterEnd());
  EXPECT_EQ(s.Foreground(), kYellow);
}

TEST(Banner, MakersNoticeIsFramedAndCentred) {
  Screen s = Banner();
  for (int row : {2, 3}) {
    std::string codes = s.RowCodes(row);
    ASSERT_EQ(codes.front(), '\xBA') << "row " << row;
    ASSERT_EQ(codes.back(), '\xBA') << "row " << row;
    std::string inside = codes.substr(1, 78);
    std::size_t first = inside.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos) << "row " << row;
    // The inside is 78 columns, indexes 0 to 77, so 77 less the last used index is the count of
    // blanks on the right. Text from index 10 to 66 has 10 before and 11 after, which passes: an
    // odd remainder cannot be split evenly.
    std::size_t trailing = 77 - inside.find_last_not_of(' ');
    EXPECT_LE(first > trailing ? first - trailing : trailing - first, 1u) << "row " << row;
    EXPECT_NE(inside.find("BRELLIN"), std::string::npos) << "row " << row;
  }
  EXPECT_NE(Trimmed(s, 2), Trimmed(s, 3));
}

TEST(Banner, KeyCharactersAreBrightOrBlinkingAndNothingElseIs) {
  Screen s = Banner();
  // (row, first column, last column, colour)
  struct Span {
    int row, first, last, colour;
  };
  // Columns count from 1. In row 8 the first ? blinks in column 12, the bar in 13 stays yellow and
  // "? 2" is bright in 14 to 16. Blanks have a colour too, so row 7's span must include the one in
  // column 13.
  const std::vector<Span> emphasised = {
      {7, 13, 16, kBright},  {8, 12, 12, kBlink},  {8, 14, 16, kBright},
      {9, 14, 16, kBright},  {10, 14, 16, kBright}, {11, 14, 16, kBright},
      {11, 38, 41, kBright}, {12, 13, 13, kBright}, {12, 15, 15, kBright},
      {12, 33, 33, kBlink},  {12, 78, 79, kBright}, {13, 12, 12, kBright},
  };
  for (int row = 1; row <= 14; ++row) {
    for (int column = 1; column <= 80; ++column) {
      int expected = kYellow;
      for (const Span& span : emphasised)
        if (span.row == row && column >= span.first && column <= span.last)
          expected = span.colour;
      EXPECT_EQ(s.At(row, column).foreground, expected)
          << "row " << row << " column " << column;
    }
  }
}

TEST(DisclaimerPage, OpensWithTheTitleBoxAndEndsOnRow20) {
  Screen banner = Banner();
  Screen s;
  // Leaves the cursor in the middle of row 1, so the page passes only if it starts from the top by
  // itself and replaces this text.
  s.Write("left over from before");
  help::ShowDisclaimerPage(s);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(s.RowText(row), banner.RowText(row)) << row;
  EXPECT_ROWS(s, 6, R"(
    |                                                                                |
    |  Any financial contribution will be gratefully appreciatted, however:-
    |                                                                                |
    |                                   DISCLAIMER
    |                                                                                |
  )");
  for (int row = 11; row <= 16; ++row) {
    std::string text = Trimmed(s, row);
    EXPECT_EQ(text.substr(0, 2), "  ") << "row " << row;
    EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << "row " << row;
  }
  EXPECT_EQ(Trimmed(s, 11).substr(0, 3), "  `");
  EXPECT_EQ(Trimmed(s, 16).back(), '\'');
  std::string passage;
  // Each row keeps its two leading blanks, so a phrase split between rows would have three blanks
  // at the join and not be found. Every phrase below must therefore stand whole in one row.
  for (int row = 11; row <= 16; ++row) passage += Trimmed(s, row) + " ";
  for (const char* words : {"BRELLIN", "as is", "merchantability", "fitness for any purpose",
                            "consequential", "All rights reserved"})
    EXPECT_NE(passage.find(words), std::string::npos) << words;
  for (int row = 17; row <= 25; ++row) EXPECT_EQ(Trimmed(s, row), "") << "row " << row;
  EXPECT_EQ(s.Row(), 20);
  EXPECT_EQ(s.Column(), 1);
}

}  // namespace
