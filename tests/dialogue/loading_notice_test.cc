#include "dialogue/loading_notice.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/screen_rows.h"

namespace {

struct Notice {
  int start_row, start_column;
  int notice_row;  // where the notice ends up
};

void ExpectNotice(const console::Screen& s, int row) {
  EXPECT_ROW(s, row, "Prodigious initial preparations in RAM ♦ ♦ ♦ therefore please bear with us.");
  for (int c = 1; c <= 75; ++c) {
    int want = c >= 40 && c <= 44 ? console::kBlinkYellow : console::kYellow;
    EXPECT_EQ(s.At(row, c).foreground, want) << "column " << c;
    EXPECT_EQ(s.At(row, c).background, console::kBlue) << "column " << c;
  }
  EXPECT_EQ(s.At(row, 40).code, 4);
}

TEST(LoadingNotice, LeavesTheHiddenCursorAtItsRow) {
  console::Screen s;
  s.ShowCursor(true);
  s.Locate(17, 1);
  dialogue::ShowLoadingNotice(s);
  ExpectNotice(s, 17);
  EXPECT_EQ(s.Row(), 17);
  EXPECT_EQ(s.Column(), 1);
  EXPECT_FALSE(s.CursorVisible());
  EXPECT_EQ(s.Foreground(), console::kYellow);
}

TEST(LoadingNotice, TheCursorFollowsTheNoticeWhenItMovesDown) {
  // Starting too far right, the notice begins on the next row; on the last
  // text row its line end scrolls it up by one.
  for (Notice n : {Notice{10, 50, 11}, Notice{24, 1, 23}}) {
    console::Screen s;
    s.Locate(n.start_row, n.start_column);
    dialogue::ShowLoadingNotice(s);
    ExpectNotice(s, n.notice_row);
    EXPECT_EQ(s.Row(), n.notice_row);
    EXPECT_EQ(s.Column(), 1);
  }
}

}  // namespace
