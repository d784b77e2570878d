// The line editor's history, readline keys and Tab completion, on the
// screen model with scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "console/scripted_terminal.h"
#include "support/screen_rows.h"

namespace {

using console::Prompt;
using console::key::Extended;

const std::string kUp = Extended(console::key::kUp), kDown = Extended(console::key::kDown),
                  kLeft = Extended(console::key::kLeft), kHome = Extended(console::key::kHome),
                  kInsert = Extended(console::key::kInsert), kShiftTab = Extended(15);

struct Rig {
  console::Screen screen;
  console::ScriptedTerminal keys;
  console::Console console{screen, keys};

  // Each element is a cursor or function key, or text typed key by key.
  void Send(const std::vector<std::string>& keys_typed) {
    for (const std::string& k : keys_typed)
      if (!k.empty() && k[0] == '\0')
        keys.Press(k);
      else
        keys.Type(k);
  }

  // Reads a line and has it recorded, as the dialogue does.
  std::string Read(const std::vector<std::string>& keys_typed,
                   Prompt prompt = Prompt::kConvertWhat) {
    Send(keys_typed);
    keys.Type("\r");
    std::string line = console.ReadWholeLine(prompt);
    console.Remember(prompt, line);
    return line;
  }

  // The line as drawn (over the rows it took) and the cursor column, with
  // the line still open.
  std::pair<std::string, int> Edit(const std::vector<std::string>& keys_typed,
                                   Prompt prompt = Prompt::kConvertWhat) {
    int row = screen.Row();
    Send(keys_typed);
    EXPECT_THROW(console.ReadWholeLine(prompt), console::InputEnded);
    std::string text;
    for (int r = row; r <= screen.Row(); ++r) text += screen.RowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return {text, screen.Column()};
  }
};

TEST(LineHistory, RecallAndEditingKeys) {
  struct Case {
    std::vector<std::string> keys;
    std::string line;
    int column;
  };
  const Case cases[] = {
      // Newest first, stopping at the oldest; Down comes back to the draft.
      {{kUp}, "3 HOURS", 8},
      {{kUp, kUp}, "2 MILES", 8},
      {{kUp, kUp, kUp, kUp, kUp}, "1 FOOT", 7},
      {{kUp, kUp, kDown}, "3 HOURS", 8},
      {{"draft", kUp, kUp, kDown, kDown}, "draft", 6},
      {{"draft", kDown, kDown}, "draft", 6},
      // A recalled line can be edited, also in overwrite mode.
      {{kUp, "!"}, "3 HOURS!", 9},
      {{kInsert, kUp, kHome, "9"}, "9 HOURS", 2},
      {{kUp, kUp, kUp, kUp, "\b\b\b\bINCH"}, "1 INCH", 7},
      // Home and End have Ctrl-A and Ctrl-E; Ctrl-U, Ctrl-K and Ctrl-W delete.
      {{"abc def", "\x01"}, "abc def", 1},
      {{"abc def", "\x01\x05"}, "abc def", 8},
      {{"abc def", kLeft, kLeft, kLeft, "\x15"}, "def", 1},
      {{"abc def", kLeft, kLeft, kLeft, "\x0B"}, "abc ", 5},
      {{"abc def", "\x17"}, "abc ", 5},
      {{"abc def  ", "\x17"}, "abc ", 5},
      {{"abc def", kLeft, kLeft, "\x17"}, "abc ef", 5},
      {{"abc", "\x17\x17\x15\x0B"}, "", 1},
      {{kUp, "\x01\x17"}, "3 HOURS", 1},
      // Other control characters are typed, and show as glyphs.
      {{"a\x02\x1A"}, "a☻→", 4},
  };
  for (const Case& c : cases) {
    std::string label = ::testing::PrintToString(c.keys);
    for (bool enter : {false, true}) {
      Rig r;
      for (const char* earlier : {"1 FOOT", "2 MILES", "3 HOURS"}) r.Read({earlier});
      r.screen.Clear();
      if (enter) {
        std::string line = r.Read(c.keys);
        // Compared as drawn: the glyph case types raw control codes.
        EXPECT_EQ(base::ToUtf8(line), c.line) << label;
      } else {
        std::string drawn = c.line;
        drawn.erase(drawn.find_last_not_of(' ') + 1);
        EXPECT_EQ(r.Edit(c.keys), std::make_pair(drawn, c.column)) << label;
      }
    }
  }
}

TEST(LineHistory, TwoPromptsTwoHistoriesAndNoneElsewhere) {
  Rig r;
  for (const char* line : {"1 FOOT", "1 FOOT", "", "2 MILES", "1 FOOT"}) r.Read({line});
  r.Read({"INCHES"}, Prompt::kConvertTo);
  r.Read({"1.5"}, Prompt::kOther);
  // Recorded once, a repeat of the previous line and an empty one skipped.
  EXPECT_EQ(r.console.History(Prompt::kConvertWhat).lines(),
            (std::vector<std::string>{"1 FOOT", "2 MILES", "1 FOOT"}));
  EXPECT_EQ(r.console.History(Prompt::kConvertTo).lines(), std::vector<std::string>{"INCHES"});
  EXPECT_EQ(r.Read({kUp}, Prompt::kConvertTo), "INCHES");
  EXPECT_EQ(r.Read({kUp, "x"}, Prompt::kOther), "x");
  EXPECT_EQ(r.Read({kUp, kUp}, Prompt::kConvertWhat), "2 MILES");
}

TEST(LineHistory, KeepsTheNewestThousandLines) {
  console::LineHistory history;
  for (int i = 0; i < 1005; ++i) history.Add(std::to_string(i));
  ASSERT_EQ(history.size(), console::kHistoryLines);
  EXPECT_EQ(history[0], "5");
  EXPECT_EQ(history[999], "1004");
  // Round the ring more than twice: still the newest, oldest first, and a
  // repeat of the newest is still refused where the ring wraps.
  for (int i = 1005; i < 3333; ++i) history.Add(std::to_string(i));
  EXPECT_FALSE(history.Add("3332"));
  std::vector<std::string> lines = history.lines();
  ASSERT_EQ(lines.size(), console::kHistoryLines);
  EXPECT_EQ(lines.front(), "2333");
  EXPECT_EQ(lines.back(), "3332");
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(std::stoi(lines[i]), std::stoi(lines[i - 1]) + 1);
}

TEST(LineHistory, FullLengthLinesStayWithinTheLimit) {
  Rig r;
  std::string full(255, 'a');
  r.Read({full});
  r.screen.Locate(24, 1);
  // Typing onto a recalled full line, in either mode, changes nothing.
  EXPECT_EQ(r.Read({kUp, "b", kInsert, "c", kUp}), full);
  EXPECT_EQ(r.Read({"xyz", kUp, kDown}), "xyz");
}

// A fixed candidate list: the console only sees whole replacement words.
std::vector<std::string> Fruit(std::string_view word) {
  static const std::string names[] = {"PEACH", "PEACHES", "PEAR", "PLUM", std::string(250, 'Q')};
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (name.starts_with(word) && !word.empty()) out.push_back(name);
  return out;
}

TEST(TabCompletion, CommonBeginningThenCycling) {
  struct Case {
    std::vector<std::string> keys;
    std::string line;
    int column;
  };
  const std::string tab = "\t";
  const Case cases[] = {
      {{"1 PL", tab}, "1 PLUM", 7},
      {{"1 PE", tab}, "1 PEA", 6},
      {{"1 PE", tab, tab}, "1 PEACH", 8},
      {{"1 PE", tab, tab, tab}, "1 PEACHES", 10},
      {{"1 PE", tab, tab, tab, tab}, "1 PEAR", 7},
      {{"1 PE", tab, tab, tab, tab, tab}, "1 PEA", 6},  // back to the common part
      {{"1 PE", tab, kShiftTab}, "1 PEAR", 7},
      {{"1 PE", tab, kShiftTab, kShiftTab, tab}, "1 PEAR", 7},
      {{"1 PEA", tab, tab, "S"}, "1 PEACHS", 9},         // another key keeps it
      {{"1 PEACH", tab}, "1 PEACH", 8},                  // nothing more in common
      {{"1 X", tab, tab}, "1 X", 4},                     // no candidate
      {{"", tab}, "", 1},
      {{"1 PL PER HOUR", kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, tab},
       "1 PLUM PER HOUR", 7},
      {{"1 PL", kInsert, tab}, "1 PLUM", 7},
      {{"1 Q", tab}, "1 " + std::string(250, 'Q'), 13},  // on the fourth row
  };
  for (const Case& c : cases) {
    Rig r;
    r.console.SetCandidates(Fruit);
    EXPECT_EQ(r.Edit(c.keys), std::make_pair(c.line, c.column)) << ::testing::PrintToString(c.keys);
  }
}

TEST(TabCompletion, NeverPastTheLimitNorOutsideItsPrompts) {
  Rig r;
  r.console.SetCandidates(Fruit);
  // Six characters before the word leave no room for the 250-character name.
  EXPECT_EQ(r.Read({"12345 Q\t"}), "12345 Q");
  r.keys.Type("1 PE" + std::string(10000, '\t'));
  r.keys.Press(kShiftTab);
  r.keys.Type("\r");
  // The first Tab gives the common part, then four stops go round.
  EXPECT_EQ(r.console.ReadWholeLine(Prompt::kConvertTo), "1 PEACHES");
  // The rate question completes nothing: Tab is a character there.
  EXPECT_EQ(r.Read({"1 PL\t"}, Prompt::kOther), "1 PL\t");
  EXPECT_EQ(r.screen.Row(), 4);
}

}  // namespace
