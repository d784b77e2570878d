#include "console/cp437.h"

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
      for (char c : codes) expected += console::GlyphUtf8(static_cast<uint8_t>(c));
      ASSERT_EQ(console::ToUtf8(codes), expected) << "code " << code << " at " << at;
    }
  }
}

TEST(Cp437ToUtf8, AppendsAfterWhatIsThere) {
  std::string out = "x";
  console::AppendToUtf8(out, "\x01 rule \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 end~\x7F");
  EXPECT_EQ(out, "x☺ rule ──────── end~⌂");
  console::AppendToUtf8(out, "");
  EXPECT_EQ(out, "x☺ rule ──────── end~⌂");
}

}  // namespace
