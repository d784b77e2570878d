#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/field_text.h"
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

// Ctrl-D on an empty line ends it at once, as the end of input, with nothing
// echoed; on a line with text it is a character like any other.
TEST(ReadWholeLine, CtrlDOnAnEmptyLineEndsIt) {
  Rig r;
  r.keys.Press("\x04");
  EXPECT_EQ(r.console.ReadWholeLine(), "\x04");
  EXPECT_ROW(r.screen, 1, "");
  EXPECT_EQ(r.screen.Row(), 2);
  r.keys.Type("5\x04\r");
  EXPECT_EQ(r.console.ReadWholeLine(), "5\x04");
}

// Ctrl-Left goes to the start of the word at or before the cursor, and
// Ctrl-Right past the end of the word at or after it, over any blanks.
TEST(ReadWholeLine, CtrlArrowsMoveByWords) {
  Rig r;
  const std::string left = Extended(console::key::kCtrlLeft);
  const std::string right = Extended(console::key::kCtrlRight);
  r.keys.Type("62  MILES PER");
  r.keys.Press(left);   // before PER
  r.keys.Type("x");
  r.keys.Press(left);   // before xPER
  r.keys.Press(left);   // before MILES, over the blank
  r.keys.Type("y");
  r.keys.Press(Extended(console::key::kHome));
  r.keys.Press(left);   // nothing before the start
  r.keys.Type("<");
  r.keys.Press(right);  // past 62
  r.keys.Type("z");
  r.keys.Press(right);  // past yMILES, over the two blanks
  r.keys.Type("w");
  r.keys.Press(right);
  r.keys.Press(right);  // nothing after the end
  r.keys.Type(">\r");
  EXPECT_EQ(r.console.ReadWholeLine(), "<62z  yMILESw xPER>");
  EXPECT_ROW(r.screen, 1, "<62z  yMILESw xPER>");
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

// A paste that does not fit keeps what fits and says so on the row under
// the line, which stays there after Enter; typing up to the limit, or a
// paste that fits, says nothing. The marks of a paste are no keys to a
// reader of single keys.
TEST(ReadWholeLine, PastePastTheLimitIsCutWithANotice) {
  const std::string start = Extended(console::key::kPasteStart);
  const std::string end = Extended(console::key::kPasteEnd);
  struct Case {
    int pasted;   // characters between the paste marks, after 5 typed ones
    bool marks;   // false: the same characters typed, without marks
    bool notice;
  };
  for (const Case& c : {Case{300, true, true}, Case{250, true, false}, Case{300, false, false}}) {
    Rig r;
    r.screen.Locate(24, 1);
    r.keys.Type("12345");
    if (c.marks) r.keys.Press(start);
    r.keys.Type(std::string(c.pasted, 'a'));
    if (c.marks) r.keys.Press(end);
    r.keys.Type("\b\r");
    EXPECT_EQ(r.console.ReadWholeLine(), "12345" + std::string(249, 'a')) << c.pasted;
    // The line's last row (15 characters, less the one rubbed out), then
    // the notice, if any; Enter leaves the cursor under both.
    int last = c.notice ? 22 : 23;
    EXPECT_ROW(r.screen, last, std::string(14, 'a')) << c.pasted << c.marks;
    if (c.notice) {
      EXPECT_ROW(r.screen, 23, std::string(console::kPasteCutNotice));
    }
    EXPECT_ROW(r.screen, 24, "");
    EXPECT_EQ(r.screen.Row(), 24);
    EXPECT_EQ(r.screen.Column(), 1);
  }
  Rig r;
  r.keys.Press(start);
  r.keys.Press(end);
  r.keys.Type("x");
  EXPECT_EQ(r.console.WaitKey(), "x");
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
    EXPECT_EQ(base::ExtractField(c.typed), c.field) << c.typed;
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

// A terminal that has all its keys typed already and offers them ahead.
class TypedAheadTerminal : public console::Terminal {
 public:
  explicit TypedAheadTerminal(std::string keys) : keys_(std::move(keys)) {}
  void Present(const console::Screen&) override {}
  std::string WaitKey(const console::Screen&) override {
    if (next_ == keys_.size()) throw console::InputEnded();
    return std::string(1, keys_[next_++]);
  }
  std::string_view TypedAhead() override { return std::string_view(keys_).substr(next_); }
  void TakeTyped(std::size_t count) override { next_ += count; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

struct Outcome {
  std::string line, text;
  std::vector<int> colours;
  int row, column;
  bool after_end;
  long scrolls;
};

template <typename MakeTerminal>
Outcome ReadWith(MakeTerminal make, int row, int column, std::string_view before) {
  console::Screen screen;
  screen.Locate(row, column);
  screen.Write(before);
  screen.SetColour(console::kBrightWhite);
  auto terminal = make();
  console::Console console(screen, terminal);
  Outcome o;
  o.line = console.ReadWholeLine();
  o.text = screen.ToText();
  for (int r = 1; r <= console::kRows; ++r)
    for (int c = 1; c <= console::kColumns; ++c) o.colours.push_back(screen.At(r, c).foreground);
  o.row = screen.Row();
  o.column = screen.Column();
  o.after_end = screen.AfterEnd();
  o.scrolls = screen.ScrollCount();
  return o;
}

// Keys taken together as typed ahead leave the line, the screen, its cursor
// exactly as the same keys waited for one by one.
TEST(ReadWholeLine, KeysTypedAheadActAsKeysWaitedFor) {
  struct Case {
    const char* name;
    int row, column;
    std::string before, keys;
  };
  const Case cases[] = {
      {"short", 3, 1, "", "hello\r"},
      {"wraps and scrolls", 24, 1, "", std::string(170, 'a') + "\r"},
      {"past 255", 24, 1, "", std::string(300, 'b') + "\r"},
      {"after a prompt", 23, 1, "PROMPT? ", std::string(90, 'c') + "\r"},
      {"after the end", 10, 1, std::string(80, '-'), "xyz\r"},
      {"edits between runs", 5, 1, "", "abc\x01X\x05" "def\bgh\x15ij\r"},
      {"high codes", 7, 70, "", "\x7F\xC4\xFF" + std::string(20, '\xDB') + "\r"},
  };
  for (const Case& c : cases) {
    Outcome ahead = ReadWith([&] { return TypedAheadTerminal(c.keys); }, c.row, c.column, c.before);
    Outcome waited = ReadWith(
        [&] {
          console::ScriptedTerminal t;
          t.Type(c.keys);
          return t;
        },
        c.row, c.column, c.before);
    EXPECT_EQ(ahead.line, waited.line) << c.name;
    EXPECT_EQ(ahead.text, waited.text) << c.name;
    EXPECT_EQ(ahead.colours, waited.colours) << c.name;
    EXPECT_EQ(ahead.row, waited.row) << c.name;
    EXPECT_EQ(ahead.column, waited.column) << c.name;
    EXPECT_EQ(ahead.after_end, waited.after_end) << c.name;
    EXPECT_EQ(ahead.scrolls, waited.scrolls) << c.name;
  }
}

}  // namespace
