#include "base/cp437.h"

#include <gtest/gtest.h>

#include <string>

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
