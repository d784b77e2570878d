#include "console/block_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen.h"

namespace {

// The screen's rows 1 to `count`, without trailing blanks.
std::vector<std::string> Drawn(const console::Screen& screen, int count) {
  std::vector<std::string> rows;
  for (int row = 1; row <= count; ++row) {
    std::string codes = screen.RowCodes(row);
    codes.erase(codes.find_last_not_of(' ') + 1);
    rows.push_back(codes);
  }
  return rows;
}

// The shell's rows are the screen's rows: laid out by the same placement
// rules, a text that no longer fits its row starting the next one, a
// flowing text wrapping at the edge, a text of 256 or more starting a row
// of its own.
TEST(LayOut, GivesTheRowsTheScreenDraws) {
  std::mt19937 random(20270103);
  for (int trial = 0; trial < 2000; ++trial) {
    base::Block block;
    int length = 0;
    while (length < 900) {
      const int n = static_cast<int>(random() % 100) < 10 ? 200 + static_cast<int>(random() % 100)
                                                           : static_cast<int>(random() % 90);
      std::string text(static_cast<std::size_t>(n), static_cast<char>('a' + random() % 26));
      switch (random() % 4) {
        case 0: block.Line(text); break;
        case 1: block.Flowing(text); break;
        case 2: block.Colour(static_cast<uint8_t>(random() % 16)); break;
        default: block.Text(text); break;
      }
      length += n;
    }
    block.Line();
    console::Screen screen;
    console::Draw(screen, block);
    std::vector<std::string> rows = console::LayOut(block);
    ASSERT_LT(static_cast<int>(rows.size()), console::kTextRows) << trial;
    // LayOut drops the empty rows around the block; a block here begins
    // with text on row 1 unless its first pieces are empty.
    std::vector<std::string> drawn = Drawn(screen, console::kTextRows);
    while (!drawn.empty() && drawn.back().empty()) drawn.pop_back();
    while (!drawn.empty() && drawn.front().empty()) drawn.erase(drawn.begin());
    ASSERT_EQ(rows, drawn) << "trial " << trial;
  }
}

TEST(LayOut, KeepsEmptyRowsInsideAndDropsThemAround) {
  base::Block block;
  block.Line().Line("one").Line().Line("  two  ").Line().Line();
  EXPECT_EQ(console::LayOut(block), (std::vector<std::string>{"one", "", "  two"}));
}

TEST(Draw, SetsTheColoursOfItsPieces) {
  base::Block block;
  block.Text("ab").Colour(console::kBrightWhite).Text("cd").Line();
  console::Screen screen;
  console::Draw(screen, block);
  EXPECT_EQ(screen.At(1, 2).foreground, console::kYellow);
  EXPECT_EQ(screen.At(1, 3).foreground, console::kBrightWhite);
  EXPECT_EQ(screen.Foreground(), console::kBrightWhite);
  EXPECT_EQ(screen.Row(), 2);
}

}  // namespace
