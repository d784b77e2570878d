#include "web/pasted_keys.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace {

TEST(PastedKeys, TextTypesItsCharactersAndNothingElse) {
  struct Case {
    const char* pasted;
    std::string keys;
  };
  const Case cases[] = {
      {"62 MILES PER HOUR", "62 MILES PER HOUR"},
      // A line end never ends the line: it is a blank, the user presses Enter.
      {"1 FOOT\n/\r\n#\rX", "1 FOOT / # X"},
      {"A\tB", "A B"},
      // Controls are not keys: no Escape, Backspace, Ctrl-U or DEL from a paste.
      {"A\x1b" "B\x08" "C\x15" "D\x7f", "ABCD"},
      // Glyphs with screen codes type them; those whose codes are control
      // codes (← 27, ♪ 13, ◘ 8) would be Escape, Enter, Backspace: they are
      // the placeholder, as characters the screen cannot show are.
      {"25°C ±1 ½", "25" + "°"_cp + "C " + "±"_cp + "1 " + "½"_cp},
      {"← ♪ ◘ ☺", "\xFE \xFE \xFE \xFE"},
      {"5 €, 3 \xe2\x82 m\xff", "5 \xFE, 3  m"},  // broken UTF-8 is dropped
      {"1 m³/s N×m μm", "1 m^3 /s N*m \xE6m"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(web::PastedKeys(c.pasted), c.keys) << c.pasted;
}

}  // namespace
