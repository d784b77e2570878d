#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted_terminal.h"
#include "support/screen_rows.h"

namespace {

using console::key::Extended;

struct Rig {
  console::Screen screen;
  console::ScriptedTerminal keys;
  console::Console console{screen, keys};
};

TEST(ReadWholeLine, EditingKeysGiveExactlyWhatWasTyped) {
  Rig r;
  r.keys.Type("helo");
  r.keys.Press(Extended(console::key::kLeft));
  r.keys.Type("l");                              // insert: hello
  r.keys.Press(Extended(console::key::kHome));
  r.keys.Press(Extended(console::key::kDelete));  // ello
  r.keys.Press(Extended(console::key::kInsert));  // overwrite mode
  r.keys.Type("j");                               // jllo
  r.keys.Press(Extended(console::key::kEnd));
  r.keys.Type("x\b\b");                           // jll
  r.keys.Type(" \x1B\r");                         // escape is kept
  EXPECT_EQ(r.console.ReadWholeLine(), "jll \x1B");
  EXPECT_ROW(r.screen, 1, "jll ←");
  EXPECT_EQ(r.screen.Row(), 2);
  EXPECT_EQ(r.screen.Column(), 1);
}

TEST(ReadWholeLine, LongLinesWrapScrollAndStopAt255) {
  Rig r;
  r.screen.Locate(24, 1);
  r.keys.Type(std::string(300, 'a') + "\r");
  std::string line = r.console.ReadWholeLine();
  EXPECT_EQ(line.size(), 255u);
  // 255 characters take four rows ending on row 24; Enter scrolls once more.
  EXPECT_ROW(r.screen, 20, std::string(80, 'a'));
  EXPECT_ROW(r.screen, 23, std::string(15, 'a'));
  EXPECT_EQ(r.screen.Row(), 24);
}

// The cursor follows the text as the key that wraps it past row 24 scrolls
// the text area, and stays with it up to the 255-character limit.
TEST(ReadWholeLine, CursorFollowsTheTextThroughScrolls) {
  struct Case {
    int start_column;
    std::size_t typed;
    int lefts;
    int row, column;
  };
  for (Case c : {Case{1, 79, 0, 24, 80}, Case{1, 81, 0, 24, 2}, Case{1, 161, 0, 24, 2},
                 Case{1, 255, 0, 24, 16}, Case{1, 300, 0, 24, 16}, Case{15, 67, 0, 24, 2},
                 Case{1, 81, 1, 24, 1}, Case{1, 81, 2, 23, 80}, Case{1, 255, 20, 23, 76}}) {
    Rig r;
    r.screen.Locate(24, c.start_column);
    r.keys.Type(std::string(c.typed, 'a'));
    for (int i = 0; i < c.lefts; ++i) r.keys.Press(Extended(console::key::kLeft));
    EXPECT_THROW(r.console.ReadWholeLine(), console::InputEnded);
    EXPECT_EQ(r.screen.Row(), c.row) << c.start_column << "+" << c.typed << " left " << c.lefts;
    EXPECT_EQ(r.screen.Column(), c.column) << c.start_column << "+" << c.typed << " left " << c.lefts;
  }
}

TEST(ReadWholeLine, EightyCharactersAndEnterTakeOneRow) {
  Rig r;
  r.keys.Type(std::string(80, 'b') + "\r");
  r.console.ReadWholeLine();
  EXPECT_EQ(r.screen.Row(), 2);
}

TEST(ReadField, FieldsAndRedoFromStart) {
  struct Case {
    const char* typed;
    std::optional<std::string> field;
  };
  for (Case c : {Case{"  1.5  ", "1.5"}, Case{"\"a, b\"", "a, b"}, Case{"1,5", std::nullopt},
                 Case{"abc,", "abc"}, Case{"", ""}, Case{"\"x\" y", std::nullopt}}) {
    EXPECT_EQ(console::ExtractField(c.typed), c.field) << c.typed;
  }
}

TEST(ReadField, RedoFromStartAsksAgain) {
  Rig r;
  r.keys.Type("1,5\r2\r");
  EXPECT_EQ(r.console.ReadField("Rate="), "2");
  EXPECT_ROWS(r.screen, 1, R"(
    Rate=1,5
    Redo from start
    Rate=2
  )");
}

TEST(ReadField, UsedUpScriptEndsInput) {
  Rig r;
  r.keys.Type("abc");
  EXPECT_THROW(r.console.ReadWholeLine(), console::InputEnded);
}

}  // namespace
