#include "console/terminal_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/terminal.h"

namespace {

using console::KeyEvent;
using console::MapKey;
namespace ck = console::curses_key;
namespace k = console::key;

KeyEvent Key(std::string text) { return {KeyEvent::kKey, std::move(text)}; }
KeyEvent Of(KeyEvent::Kind kind) { return {kind, {}}; }

TEST(MapKey, FunctionKeysBecomeScanCodes) {
  struct Case {
    int code;
    KeyEvent want;
  };
  const Case cases[] = {
      {ck::kLeft, Key(k::Extended(75))},     {ck::kRight, Key(k::Extended(77))},
      {ck::kUp, Key(k::Extended(72))},       {ck::kDown, Key(k::Extended(80))},
      {ck::kHome, Key(k::Extended(71))},     {ck::kEnd, Key(k::Extended(79))},
      {ck::kInsert, Key(k::Extended(82))},   {ck::kDelete, Key(k::Extended(83))},
      {ck::kPageUp, Key(k::Extended(73))},   {ck::kPageDown, Key(k::Extended(81))},
      {ck::kF0 + 1, Key(k::Extended(59))},   {ck::kF0 + 10, Key(k::Extended(68))},
      {ck::kBackspace, Key("\b")},           {ck::kEnter, Key("\r")},
      {ck::kResize, Of(KeyEvent::kResize)},  {ck::kF0 + 11, Of(KeyEvent::kIgnore)},
      {ck::kF0, Of(KeyEvent::kIgnore)},      {0777, Of(KeyEvent::kIgnore)},
  };
  for (const Case& c : cases) EXPECT_EQ(MapKey(true, c.code), c.want) << "key " << c.code;
}

TEST(MapKey, TypedCharactersBecomeScreenCodes) {
  struct Case {
    char32_t code;
    KeyEvent want;
  };
  const Case cases[] = {
      {U'a', Key("a")},        {U'?', Key("?")},          {27, Key("\x1b")},
      {1, Key("\x01")},        {31, Key("\x1f")},         {9, Key("\t")},
      {U'\n', Key("\r")},      {U'\r', Key("\r")},        {127, Key("\b")},
      {3, Of(KeyEvent::kInterrupt)},  {26, Of(KeyEvent::kSuspend)},
      {U'é', Key("\x82")},     {U'±', Key("\xf1")},       {U'►', Key("\x10")},
      {U'€', Of(KeyEvent::kIgnore)},  {U'😀', Of(KeyEvent::kIgnore)},
      {0, Of(KeyEvent::kIgnore)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapKey(false, c.code), c.want) << "character U+" << std::hex << +c.code;
}

TEST(MapColour, PcOrderBrightAndBlink) {
  using C = console::TerminalColour;
  // yellow on blue: bright brown on a 16-colour terminal, bold on 8 colours
  EXPECT_EQ(console::MapColour(14, 1, 256), (C{11, 4, false, false}));
  EXPECT_EQ(console::MapColour(14, 1, 8), (C{3, 4, true, false}));
  EXPECT_EQ(console::MapColour(4, 3, 16), (C{1, 6, false, false}));   // red on cyan
  EXPECT_EQ(console::MapColour(6, 0, 16), (C{3, 0, false, false}));   // brown on black
  EXPECT_EQ(console::MapColour(30, 1, 256), (C{11, 4, false, true}));  // blinking yellow
  EXPECT_EQ(console::MapColour(31, 1, 8), (C{7, 4, true, true}));      // blinking bright white
  EXPECT_EQ(console::MapColour(9, 7, 16), (C{12, 7, false, false}));  // light blue on grey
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
  EXPECT_EQ(console::PageText(s, true, 8).substr(0, 15), "\x1b[0;1;33;44ma\x1b[");
}

}  // namespace
