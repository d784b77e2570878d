#include "console/terminal_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "console/terminal.h"

namespace {

TEST(MapColour, PcOrderBrightAndBlink) {
  using C = console::TerminalColour;
  // yellow on blue: bright brown on a 16-colour terminal; on 8 colours the
  // ordinary text is plain yellow, and the other bright colours are bold
  EXPECT_EQ(console::MapColour(14, 1, 256), (C{11, 4, false, false}));
  EXPECT_EQ(console::MapColour(14, 1, 8), (C{3, 4, false, false}));
  EXPECT_EQ(console::MapColour(15, 1, 8), (C{7, 4, true, false}));
  EXPECT_EQ(console::MapColour(11, 1, 8), (C{6, 4, true, false}));
  EXPECT_EQ(console::MapColour(7, 1, 8), (C{7, 4, false, false}));
  EXPECT_EQ(console::MapColour(4, 3, 16), (C{1, 6, false, false}));   // red on cyan
  EXPECT_EQ(console::MapColour(6, 0, 16), (C{3, 0, false, false}));   // brown on black
  EXPECT_EQ(console::MapColour(30, 1, 256), (C{11, 4, false, true}));  // blinking yellow
  EXPECT_EQ(console::MapColour(31, 1, 8), (C{7, 4, true, true}));      // blinking bright white
  EXPECT_EQ(console::MapColour(9, 7, 16), (C{12, 7, false, false}));  // light blue on grey
}

// Without colour every colour pair the screens use keeps an attribute that
// sets it apart from the ordinary text, which itself needs none.
TEST(MapWithoutColour, AttributesStandForTheColours) {
  using A = console::TerminalAttributes;
  struct Case {
    int foreground, background;
    bool has_dim;
    A want;  // bold, dim, blink, reverse
  } cases[] = {
      {14, 1, true, {false, false, false, false}},  // the ordinary text
      {15, 1, true, {true, false, false, false}},   // questions, the help pages' keys
      {11, 1, true, {true, false, false, false}},   // the reminder row
      {7, 1, true, {false, true, false, false}},    // the rate's default entry
      {7, 1, false, {false, false, false, false}},  // ... with no dim to be had
      {30, 1, false, {false, false, true, false}},  // the loading notice's marks
      {31, 1, true, {true, false, true, false}},    // the banner's blinking keys
      {9, 1, true, {true, false, false, false}},    // any other bright colour
      {6, 1, true, {false, true, false, false}},    // any other dark colour
      {14, 0, true, {false, false, false, true}},   // not on blue: reverse
      {0, 7, true, {false, true, false, true}},     // black on grey
      {31, 4, false, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::MapWithoutColour(c.foreground, c.background, c.has_dim), c.want)
        << "colour " << c.foreground << " on " << c.background << (c.has_dim ? "" : ", no dim");
  }
}

// TERM comes from outside: its control bytes reach the message escaped.
TEST(TerminalTypeNamed, ControlBytesOfTermAreEscaped) {
  struct Case {
    const char* term;
    const char* shown;
  } cases[] = {
      {"xterm", "the terminal type \"xterm\""},
      {"xterm\x1b[2J", "the terminal type \"xterm\\e[2J\""},
      {"vt\a100\n", "the terminal type \"vt\\x07100\\n\""},
      {"\xc2\x9b" "2J", "the terminal type \"\\xc2\\x9b2J\""},
  };
  for (const Case& c : cases) EXPECT_EQ(console::TerminalTypeNamed(c.term), c.shown) << c.term;
}

TEST(PageText, WithoutColoursOnlyAttributes) {
  console::Screen s;
  s.Write("a");
  s.SetColour(31);
  s.Write("b");
  s.SetColour(7);
  s.WriteLine("c");
  std::string rest = "\x1b[0m" + std::string(77, ' ') + "\x1b[0m\n";  // the row's blanks are yellow
  EXPECT_EQ(console::PageText(s, true, 0, true, true),
            "\x1b[0ma\x1b[0;1;5mb\x1b[0;2mc" + rest);
  EXPECT_EQ(console::PageText(s, true, 0, true, false), "\x1b[0ma\x1b[0;1;5mb\x1b[0mc" + rest);
}

TEST(PageText, EndsAboveACursorAtTheStartOfABlankRest) {
  console::Screen s;
  s.WriteLine("one");
  s.WriteLine("\x10two");
  EXPECT_EQ(console::PageText(s, false, 16), "one" + std::string(77, ' ') + "\n" + "►two" +
                                                 std::string(76, ' ') + "\n");
  s.Write("x");  // the cursor's row now holds text
  EXPECT_EQ(console::PageText(s, false, 16).size(), 3 * 81 + 2);  // ► takes three bytes
  s.Clear();
  s.Locate(25, 1);
  s.Write("bar");
  EXPECT_EQ(console::PageText(s, false, 16).substr(0, 81), std::string(80, ' ') + "\n");
  EXPECT_EQ(console::PageText(s, false, 16).size(), 25 * 81);
}

TEST(PageText, ColoursChangeBySgrAndResetAtEachLineEnd) {
  console::Screen s;
  s.Write("a");
  s.SetColour(31);
  s.Write("b");
  s.SetColour(14);
  s.WriteLine("c");
  std::string text = console::PageText(s, true, 256);
  std::string want = "\x1b[0;93;44ma\x1b[0;5;97;44mb\x1b[0;93;44mc" + std::string(77, ' ') +
                     "\x1b[0m\n";
  EXPECT_EQ(text, want);
  EXPECT_EQ(console::PageText(s, true, 8).substr(0, 15), "\x1b[0;33;44ma\x1b[0;");
}

// Under a locale that is not UTF-8 the page keeps its columns, one 7-bit
// character a cell.
TEST(PageText, WithoutUtf8EveryByteIsSevenBit) {
  console::Screen s;
  s.WriteLine("\xC9\xCD\xBB 1\x9B \xF1\x82 \x1B");  // ╔═╗ 1¢ ±é ←
  std::string text = console::PageText(s, true, 8, false);
  for (char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << text;
  EXPECT_NE(text.find("+=+ 1c +e <" + std::string(69, ' ')), std::string::npos) << text;
}

}  // namespace
