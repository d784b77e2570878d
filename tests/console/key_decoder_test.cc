#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/terminal.h"

namespace {

using console::KeyEvent;
namespace k = console::key;

// The keys a byte string gives, as readable names ({ and } for the start
// and end of a paste); a trailing Flush stands for the pause after the last
// byte.
std::string Decode(const std::string& bytes, bool flush = true,
                   const std::array<char32_t, 128>* single_byte = nullptr) {
  console::KeyDecoder decoder;
  if (single_byte != nullptr) decoder.SetSingleByte(*single_byte);
  std::vector<KeyEvent> events;
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), events);
  if (flush) decoder.Flush(events);
  std::string out;
  for (const KeyEvent& e : events) {
    if (!out.empty()) out += ' ';
    if (e.kind == KeyEvent::kInterrupt) out += "INT";
    else if (e.kind == KeyEvent::kSuspend) out += "SUSP";
    else if (e.text == k::Extended(k::kPasteStart)) out += "{";
    else if (e.text == k::Extended(k::kPasteEnd)) out += "}";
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
            "{ 1   F O O T   /     } x CR INT");
  // A lone Escape left at the end of a paste that never closed is no key.
  EXPECT_EQ(Decode("\x1b[200~a\x1b"), "{ a");
  // A second start inside a paste, and an end outside one, mark nothing.
  EXPECT_EQ(Decode("\x1b[200~a\x1b[200~b\x1b[201~\x1b[201~c"), "{ a b } c");
}

// A paste whose end marker never comes is ended by the caller's wait, with
// the same mark an end marker gives; outside a paste that ends nothing.
TEST(KeyDecoder, EndPasteMarksTheEndOnce) {
  console::KeyDecoder decoder;
  std::vector<KeyEvent> events;
  for (char c : std::string("\x1b[200~a")) decoder.Feed(static_cast<uint8_t>(c), events);
  decoder.EndPaste(events);
  decoder.EndPaste(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back().text, k::Extended(k::kPasteEnd));
  EXPECT_FALSE(decoder.InPaste());
}

// A paste that never ends ends after 64 KB: then Enter is Enter again. Up
// to there its text is typed and Enter is a blank.
// Past 64 KB the rest of a paste is dropped, its line ends with it, until
// its end marker: nothing pasted ever runs as typed keys.
TEST(KeyDecoder, PastePast64KBIsDroppedToItsEnd) {
  struct Case {
    std::size_t text;  // pasted bytes before two Enters and the end marker
    std::string tail;  // the last keys, after an Enter typed after the paste
  };
  const Case cases[] = {
      {1000, "x     } CR"},              // both pasted Enters blanks
      {64 * 1024 - 1, "x   } CR"},     // the second is byte 64 KB + 1: dropped
      {70 * 1024, "x } CR"},           // everything past 64 KB dropped
  };
  for (const Case& c : cases) {
    std::string keys = Decode("\x1b[200~" + std::string(c.text, 'x') + "\r\r\x1b[201~\r");
    ASSERT_GE(keys.size(), c.tail.size());
    EXPECT_EQ(keys.substr(keys.size() - c.tail.size()), c.tail) << c.text;
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 'x'), std::min<long>(c.text, 64 * 1024)) << c.text;
  }
}

TEST(KeyDecoder, OtherSequencesTypeNothing) {
  for (const char* bytes : {
           "\x1b]0;title\x07",       // OSC ended by BEL
           "\x1b]2;x\x1b\\",         // OSC ended by ST
           "\x1bP1$r0m\x1b\\",       // DCS reply
           "\x1b_apc\x1b\\",         // APC
           "\x1b[201~",              // a paste's end with no paste
           "\x1b[?1;2c",             // device attributes reply
           "\x1b[99~", "\x1b[1;2;3;4X", "\x1bOz",
           "\x1bx",                  // Alt with a letter
       })
    EXPECT_EQ(Decode(bytes), "") << testing::PrintToString(bytes);
  // The keys around a swallowed sequence survive, also a paste's text.
  EXPECT_EQ(Decode("a\x1b]0;t\x07" "b"), "a b");
  EXPECT_EQ(Decode("\x1b[200~1 FOOT\x1b[201~"), "{ 1   F O O T }");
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

// The keys as Decode names them, one character each.
std::string Keys(const std::string& codes) {
  if (codes.rfind("#", 0) == 0) return codes;
  std::string want;
  for (char ch : codes) {
    if (!want.empty()) want += ' ';
    want += ch == '\r' ? std::string("CR") : ch == '\x1b' ? std::string("ESC") : std::string(1, ch);
  }
  return want;
}

TEST(KeyDecoder, Utf8CharactersBecomeScreenCodesAndInvalidBytesThePlaceholderAtOnce) {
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
      // What is no UTF-8 is the placeholder, and the next byte a key again.
      {"5 \xb5m", "5 \xfem"},          // a stray micro sign of Latin-1
      {"\xff/", "\xfe/"},              // a byte UTF-8 never uses
      {"\xe9\r", "\xfe\r"},            // Latin-1 é: a lead byte cut short
      {"\xc3/", "\xfe/"},              // lone lead byte
      {"\xc3", "\xfe"},                // cut short at the pause
      {"\x80\xbfx", "\xfe\xfex"},       // stray continuations
      {"\xc0\xafx", "\xfe\xfex"},       // overlong "/"
      {"\xed\xa0\x80x", "\xfex"},       // surrogate
      {"\xc2\x9b" "1", "1"},           // C1 CSI encoded: a control, never a key
      {"\x9b" "1", "\xfe" "1"},          // raw C1 byte: no UTF-8
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), Keys(c.keys)) << testing::PrintToString(c.bytes);
  // Broken by a sequence: the placeholder, then the key.
  EXPECT_EQ(Decode("\xe2\x96\x1b[A"), "\xfe " + Scan(k::kUp));
}

// In a locale of one byte a character the bytes from 0x80 up are that
// set's characters, as the screen shows them; a byte that is none, as in
// ASCII, is the placeholder. No typed byte is dropped.
TEST(KeyDecoder, SingleByteLocalesTypeTheirCharacters) {
  std::array<char32_t, 128> latin1{};
  for (int i = 0; i < 128; ++i) latin1[i] = static_cast<char32_t>(0x80 + i);
  const std::array<char32_t, 128> ascii{};
  struct Case {
    const std::array<char32_t, 128>* set;
    std::string bytes;
    std::string keys;
  };
  const Case cases[] = {
      {&latin1, "5 \xb5m", "5 \xe6m"},    // µ
      {&latin1, "3 m\xb2", "3 m\xfd"},    // ²
      {&latin1, "9\xb0" "F", "9\xf8" "F"},  // °
      {&latin1, "\xe9", "\x82"},          // é
      {&latin1, "\xb3", "^3 "},           // ³ written out as the screen can
      {&latin1, "\xa4", "\xfe"},          // ¤ has no glyph
      {&latin1, "\x9b" "1", "1"},          // a C1 control, never a key
      {&latin1, "\x1b\xb5", "\x1b\xe6"},   // Escape, then the character
      {&ascii, "5 \xb5m", "5 \xfem"},      // no character of ASCII
      {&ascii, "\xc3\xa9", "\xfe\xfe"},    // UTF-8 bytes in ASCII: one each
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes, true, c.set), Keys(c.keys)) << testing::PrintToString(c.bytes);
}

}  // namespace
