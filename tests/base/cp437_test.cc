#include "base/cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437_ascii.h"

namespace {

// Whole texts convert as their codes one by one would: every code, alone and
// at each place within and around a run of eight plain characters (which the
// conversion takes together when all eight print as themselves).
TEST(Cp437ToUtf8, EveryCodeAtEveryPlaceOfARunConvertsAsOnItsOwn) {
  const std::string plain = "ABCDEFGHIJKLMNOPQ";
  for (int code = 0; code < 256; ++code) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      std::string codes = plain;
      codes.insert(at, 1, static_cast<char>(code));
      std::string expected;
      for (char c : codes) expected += base::GlyphUtf8(static_cast<uint8_t>(c));
      ASSERT_EQ(base::ToUtf8(codes), expected) << "code " << code << " at " << at;
    }
  }
}

TEST(Cp437ToUtf8, AppendsAfterWhatIsThere) {
  std::string out = "x";
  base::AppendToUtf8(out, "\x01 rule \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 end~\x7F");
  EXPECT_EQ(out, "x☺ rule ──────── end~⌂");
  base::AppendToUtf8(out, "");
  EXPECT_EQ(out, "x☺ rule ──────── end~⌂");
}

// Every code point, past the last glyph too, reads back as the search over
// the glyph table finds it, '?' where the screen has no code for it.
TEST(Cp437FromUtf8, EveryCodePointReadsAsTheGlyphSearchFindsIt) {
  for (char32_t cp = 0; cp < 0x3000; ++cp) {
    std::string utf8;
    base::AppendUtf8(utf8, cp);
    int code = base::cp437_detail::CodeOf(cp);
    std::string expected(1, code < 0 ? '?' : static_cast<char>(code));
    ASSERT_EQ(base::FromUtf8(utf8), expected) << "U+" << std::hex << static_cast<long>(cp);
  }
  EXPECT_EQ(base::FromUtf8("\xF0\x9F\x98\x80 \xE2\x94\x80"), "? \xC4");
}

}  // namespace

// Typed text keeps every character: a glyph as its code, ³ × and the Greek
// mu written as the screen can show them, anything else as the placeholder.
TEST(Cp437TypedCodes, NoTypedCharacterIsDropped) {
  EXPECT_EQ(base::TypedCodesOf("1 FT³"), "1 FT^3 ");
  EXPECT_EQ(base::TypedCodesOf("m³/s"), "m^3 /s");
  EXPECT_EQ(base::TypedCodesOf("N×m"), "N*m");
  EXPECT_EQ(base::TypedCodesOf("5 μm µm"), "5 \xE6m \xE6m");
  EXPECT_EQ(base::TypedCodesOf("m² é"), "m\xFD \x82");
  EXPECT_EQ(base::TypedCodesOf("1 € ← \xF0\x9F\x98\x80 ?"), "1 \xFE \xFE \xFE ?");
  EXPECT_EQ(base::TypedCodesOf("a\xFF" "b"), "a\xFE" "b");  // an invalid byte
}

namespace {

// The 7-bit look-alikes: every code has one printable ASCII character; the
// box and line glyphs name the line-drawing set's key of the same shape.
TEST(AsciiGlyph, EveryCodeSevenBitAndLinesByShape) {
  for (int code = 0; code < 256; ++code) {
    base::AsciiGlyph g = base::AsciiGlyphOf(static_cast<uint8_t>(code));
    ASSERT_GE(g.ascii, 0x20) << code;
    ASSERT_LT(g.ascii, 0x7F) << code;
    if (code >= 0x20 && code < 0x7F) {
      ASSERT_EQ(g.ascii, code);
    }
  }
  struct Case {
    const char* glyph;
    char ascii, line;
  };
  const Case cases[] = {
      {"¢", 'c', 0},   {"é", 'e', 0},   {"Ñ", 'N', 0},   {"←", '<', 0},   {"►", '>', 0},
      {"─", '-', 'q'}, {"═", '=', 'q'}, {"│", '|', 'x'}, {"║", '|', 'x'}, {"┌", '+', 'l'},
      {"╗", '+', 'k'}, {"╚", '+', 'm'}, {"╝", '+', 'j'}, {"╠", '+', 't'}, {"┤", '+', 'u'},
      {"╦", '+', 'w'}, {"┴", '+', 'v'}, {"╬", '+', 'n'}, {"±", '+', 0},   {"°", 'o', 0},
      {"♦", '*', '`'}, {"█", '#', '0'}, {"\u00A0", ' ', 0},
  };
  for (const Case& c : cases) {
    std::string codes = base::FromUtf8(c.glyph);
    ASSERT_EQ(codes.size(), 1u) << c.glyph;
    base::AsciiGlyph g = base::AsciiGlyphOf(static_cast<uint8_t>(codes[0]));
    EXPECT_EQ(g.ascii, c.ascii) << c.glyph;
    EXPECT_EQ(g.line, c.line) << c.glyph;
  }
}

}  // namespace
