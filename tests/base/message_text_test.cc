#include "base/message_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedForMessage, ControlBytesAndBadUtf8AreEscaped) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"1.3\x1b]0;PWN\x07", "1.3\\e]0;PWN\\x07"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"back\\slash", "back\\\\slash"},
      {"\x7f", "\\x7f"},
      {"5 \xc2\xb5m", "5 \xc2\xb5m"},   // UTF-8 stays
      {"5 \xb5m", "5 \\xb5m"},           // a lone Latin-1 byte does not
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // nor a C1 control in UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(base::QuotedForMessage(c.text), c.shown) << c.text;
}

}  // namespace
