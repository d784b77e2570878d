/*
 * Checks the exact HTML that web::RowMarkup makes of one screen row: how cells are grouped into
 * spans by colour, and how characters are escaped or converted to UTF-8.
 */
#include "web/row_markup.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "console/screen.h"

namespace {

using console::Screen;

TEST(RowMarkup, RunsOfOneColourPairAreOneSpan) {
  Screen screen;
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Write("AB");
  screen.SetColour(console::kBlinkBrightWhite);
  screen.Write("C");
  // Only the background differs from AB's pair, which is enough to start a new span. The 76
  // unwritten cells keep their initial colours, hence b1 again at the end.
  screen.SetColour(console::kYellow, 0);
  screen.Write("D");
  const std::string markup = web::RowMarkup(screen, 1);
  EXPECT_EQ(markup, "<span class=\"f14 b1\">AB</span><span class=\"f31 b1\">C</span>"
                    "<span class=\"f14 b0\">D</span><span class=\"f14 b1\">" +
                        std::string(76, ' ') + "</span>");
}

TEST(RowMarkup, GlyphsAndMarkupCharactersAreText) {
  Screen screen;
  screen.Write("<a&b>" + "═◄"_cp + std::string(1, '\x01') + std::string(1, '\0') +
               std::string(1, '\xff'));
  const std::string markup = web::RowMarkup(screen, 1);
  // Ten cells are written, counting codes 0 and 255 as blank and no-break space, so 70 blanks fill
  // the row.
  const std::string expected_text = "&lt;a&amp;b&gt;═◄☺ \u00a0" + std::string(70, ' ');
  EXPECT_EQ(markup, "<span class=\"f14 b1\">" + expected_text + "</span>");
}

}  // namespace
