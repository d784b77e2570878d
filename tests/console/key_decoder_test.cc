#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"

namespace {

using console::KeyEvent;
namespace k = console::key;

// The keys a byte string gives, as readable names; a trailing Flush stands
// for the pause after the last byte.
std::string Decode(const std::string& bytes, bool flush = true) {
  console::KeyDecoder decoder;
  std::vector<KeyEvent> events;
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), events);
  if (flush) decoder.Flush(events);
  std::string out;
  for (const KeyEvent& e : events) {
    if (!out.empty()) out += ' ';
    if (e.kind == KeyEvent::kInterrupt) out += "INT";
    else if (e.kind == KeyEvent::kSuspend) out += "SUSP";
    else if (e.text.size() == 2 && e.text[0] == '\0') out += "#" + std::to_string(+e.text[1]);
    else if (e.text == "\x1b") out += "ESC";
    else if (e.text == "\r") out += "CR";
    else if (e.text == "\b") out += "BS";
    else out += e.text;
  }
  return out;
}

std::string Scan(int scan) { return "#" + std::to_string(scan); }

TEST(KeyDecoder, EditingKeysInEveryCommonForm) {
  struct Case {
    const char* bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"\x1b[H", Scan(k::kHome)},     {"\x1bOH", Scan(k::kHome)},
      {"\x1b[1~", Scan(k::kHome)},    {"\x1b[7~", Scan(k::kHome)},
      {"\x1b[F", Scan(k::kEnd)},      {"\x1bOF", Scan(k::kEnd)},
      {"\x1b[4~", Scan(k::kEnd)},     {"\x1b[8~", Scan(k::kEnd)},
      {"\x1b[2~", Scan(k::kInsert)},  {"\x1b[3~", Scan(k::kDelete)},
      {"\x1b[5~", Scan(k::kPageUp)},  {"\x1b[6~", Scan(k::kPageDown)},
      {"\x1b[A", Scan(k::kUp)},       {"\x1bOA", Scan(k::kUp)},
      {"\x1b[B", Scan(k::kDown)},     {"\x1bOB", Scan(k::kDown)},
      {"\x1b[C", Scan(k::kRight)},    {"\x1bOC", Scan(k::kRight)},
      {"\x1b[D", Scan(k::kLeft)},     {"\x1bOD", Scan(k::kLeft)},
      {"\x1b[1;2C", Scan(k::kRight)}, {"\x1b[1;2H", Scan(k::kHome)},
      {"\x1b[1;3D", Scan(k::kLeft)},
      {"\x1b[3;5~", Scan(k::kDelete)}, {"\x1bOP", Scan(k::kF1)},
      {"\x1b[11~", Scan(k::kF1)},     {"\x1b[21~", Scan(k::kF1 + 9)},
      {"\x1b[Z", Scan(15)},           {"\x1bOM", "CR"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// Ctrl with Left and Right moves a word, in xterm's and rxvt's forms; rxvt's
// Shift arrows are arrows; the Linux console's F1 to F5 type no letters.
TEST(KeyDecoder, ModifiedArrowsAndLinuxFunctionKeys) {
  struct Case {
    const char* bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"\x1b[1;5C", Scan(k::kCtrlRight)}, {"\x1b[1;5D", Scan(k::kCtrlLeft)},
      {"\x1b[1;6D", Scan(k::kCtrlLeft)},  {"\x1b[5C", Scan(k::kRight)},
      {"\x1bOc", Scan(k::kCtrlRight)},    {"\x1bOd", Scan(k::kCtrlLeft)},
      {"\x1bOa", Scan(k::kUp)},           {"\x1bOb", Scan(k::kDown)},
      {"\x1b[a", Scan(k::kUp)},           {"\x1b[b", Scan(k::kDown)},
      {"\x1b[c", Scan(k::kRight)},        {"\x1b[d", Scan(k::kLeft)},
      {"\x1b[[A", Scan(k::kF1)},          {"\x1b[[E", Scan(k::kF1 + 4)},
      {"2 MET\x1b[[A", "2   M E T " + Scan(k::kF1)},
      {"\x1b[[Z", ""},                    {"\x1b[[\rx", "CR x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// Inside a bracketed paste line ends and tabs are blanks, and no control,
// Escape, Ctrl-C or Ctrl-Z acts: the paste is text on one line. After it,
// keys mean what they did.
TEST(KeyDecoder, PasteIsTextOnOneLine) {
  EXPECT_EQ(Decode("\x1b[200~1 FOOT\r/\n\t\x03\x1a\x08\x7f\x1b\x1b[201~x\r\x03"),
            "1   F O O T   /     x CR INT");
  // A lone Escape left at the end of a paste that never closed is no key.
  EXPECT_EQ(Decode("\x1b[200~a\x1b"), "a");
}

TEST(KeyDecoder, OtherSequencesTypeNothing) {
  for (const char* bytes : {
           "\x1b]0;title\x07",       // OSC ended by BEL
           "\x1b]2;x\x1b\\",         // OSC ended by ST
           "\x1bP1$r0m\x1b\\",       // DCS reply
           "\x1b_apc\x1b\\",         // APC
           "\x1b[200~", "\x1b[201~",  // bracketed-paste markers
           "\x1b[?1;2c",             // device attributes reply
           "\x1b[99~", "\x1b[1;2;3;4X", "\x1bOz",
           "\x1bx",                  // Alt with a letter
       })
    EXPECT_EQ(Decode(bytes), "") << testing::PrintToString(bytes);
  // The keys around a swallowed sequence survive, also a paste's text.
  EXPECT_EQ(Decode("a\x1b]0;t\x07" "b"), "a b");
  EXPECT_EQ(Decode("\x1b[200~1 FOOT\x1b[201~"), "1   F O O T");
}

TEST(KeyDecoder, OnlyALoneEscapeIsTheEscapeKey) {
  EXPECT_EQ(Decode("\x1b"), "ESC");
  EXPECT_EQ(Decode("\x1b", false), "");  // still waiting for a sequence
  EXPECT_EQ(Decode("\x1b\x1b"), "ESC ESC");
  EXPECT_EQ(Decode("\x1b\r"), "ESC CR");
  EXPECT_EQ(Decode("\x1b["), "");  // a sequence broken off is dropped
  EXPECT_EQ(Decode("\x1b[1;"), "");
  EXPECT_EQ(Decode("\x1b[1\r"), "CR");  // a control cancels it and counts
}

TEST(KeyDecoder, ControlBytes) {
  EXPECT_EQ(Decode("\x03"), "INT");
  EXPECT_EQ(Decode("\x1a"), "SUSP");
  EXPECT_EQ(Decode("\r\n"), "CR CR");
  EXPECT_EQ(Decode(std::string("\x7f\x08\x00\x01", 4)), "BS BS \x01");
}

TEST(KeyDecoder, Utf8CharactersBecomeScreenCodesOrThePlaceholderAndInvalidBytesAreDroppedAtOnce) {
  struct Case {
    std::string bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"\xc3\xa9", "\x82"},            // é
      {"\xc2\xb1", "\xf1"},            // ±
      // A character without a glyph is the placeholder, never dropped; so
      // is a glyph of the control codes, which must not edit the line.
      {"\xe2\x96\xba", "\xfe"},            // ►, the glyph of code 16
      {"\xe2\x82\xac", "\xfe"},            // € has no screen code
      {"\xe2\x86\x90", "\xfe"},            // ←, the glyph of code 27, is no Escape
      {"\xe2\x99\xaa", "\xfe"},            // ♪, the glyph of code 13, is no Enter
      {"\xf0\x9f\x98\x80", "\xfe"},        // nor has an emoji
      // Three the screen cannot show are written out as it can.
      {"\xc2\xb3", "^3 "},            // ³
      {"\xc3\x97", "*"},              // ×
      {"\xce\xbc", "\xe6"},            // Greek mu, the micro sign's glyph
      {"\xc2\xb2", "\xfd"},            // ² has its glyph
      {"\xff/", "/"},                  // invalid byte, then a key
      {"\xe9\r", "\r"},                // Latin-1 é
      {"\xc3/", "/"},                  // lone lead byte
      {"\xc3", ""},                    // truncated at the pause
      {"\x80\xbfx", "x"},              // stray continuations
      {"\xc0\xafx", "x"},              // overlong "/"
      {"\xed\xa0\x80x", "x"},          // surrogate
      {"\xc2\x9b" "1", "1"},           // C1 CSI encoded: never a key
      {"\x9b" "1", "1"},               // raw C1 byte
      {"\xe2\x96\x1b[A", Scan(k::kUp)},  // broken by a sequence
  };
  for (const Case& c : cases) {
    std::string want;
    for (char ch : c.keys) {
      if (!want.empty()) want += ' ';
      want += ch == '\r' ? std::string("CR") : std::string(1, ch);
    }
    if (c.keys.rfind("#", 0) == 0) want = c.keys;
    EXPECT_EQ(Decode(c.bytes), want) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
