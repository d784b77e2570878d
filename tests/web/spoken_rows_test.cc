#include "web/spoken_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/screen.h"

namespace {

using console::Screen;
using Told = std::vector<std::string>;

TEST(PlainText, DrawingGoesAndBlanksCollapse) {
  struct Case {
    std::string codes;
    std::string text;
  } cases[] = {
      {"┌CONVERT WHAT? ┐"_cp, "CONVERT WHAT?"},
      {" RESULT:  99.779 328   KiloMetres PER Hour;", "RESULT: 99.779 328 KiloMetres PER Hour;"},
      {"(C│K│U│D│B) ? U"_cp, "(C K U D B) ? U"},
      {std::string(80, '\xc4'), ""},  // a rule
      {"EXIT /+◄──┘"_cp, "EXIT /+◄"},  // arrows and signs are text
      {"±1.5 °C ■"_cp, "±1.5 °C ■"},
      {std::string("A\0B\xff", 4), "A B"},  // blanks of other codes
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(web::PlainText(c.codes), c.text) << base::ToUtf8(c.codes);
}

// The screen after a prompt: its row, and the cursor on the row below.
Screen AtPrompt() {
  Screen screen;
  screen.ShowCursor(true);
  screen.WriteLine(std::string(80, '\xc4'));
  screen.WriteLine("┌CONVERT WHAT? ┐"_cp);
  return screen;
}

TEST(SpokenRows, TypedKeysAreNotToldButWhatTheLineBringsIs) {
  Screen screen = AtPrompt();
  web::SpokenRows spoken;
  EXPECT_EQ(spoken.Since(screen), (Told{"CONVERT WHAT?"}));
  screen.PutText("62 MILES PER HOUR");
  EXPECT_EQ(spoken.Since(screen), Told{});
  // Enter: the line restated in its place, the next question below it.
  screen.Locate(3, 1);
  screen.Write("62 Miles PER Hour" + std::string(63, ' '));
  screen.WriteLine(" CONVERT TO?");
  EXPECT_EQ(spoken.Since(screen), (Told{"62 Miles PER Hour", "CONVERT TO?"}));
  // Row 25, the key reminder, is never told.
  const console::Screen::CursorPlace place = screen.Place();
  screen.Locate(25, 1);
  screen.Write("? [#] EXIT");
  screen.Restore(place);
  EXPECT_EQ(spoken.Since(screen), Told{});
}

TEST(SpokenRows, ScrolledRowsAreNotToldAgain) {
  Screen screen = AtPrompt();
  for (int row = 3; row <= 22; ++row) screen.WriteLine("row " + std::to_string(row));
  web::SpokenRows spoken;
  spoken.Since(screen);
  // Four rows more scroll the text area by three.
  for (const char* row : {" RESULT:  1", "     or:  2", "      x:  3", "NEXT"}) screen.WriteLine(row);
  EXPECT_GT(screen.ScrollCount(), 0);
  EXPECT_EQ(spoken.Since(screen), (Told{"RESULT: 1", "or: 2", "x: 3", "NEXT"}));
  EXPECT_EQ(spoken.Since(screen), Told{});
}

TEST(SpokenRows, AQuestionOnTheCursorsNewRowIsTold) {
  Screen screen = AtPrompt();
  web::SpokenRows spoken;
  screen.PutText("1 BARREL");
  spoken.Since(screen);
  screen.LineEnd();
  screen.Write("Can│uK│UsOil│usDry│us_cranBerries (C│K│U│D│B) ? U"_cp);
  EXPECT_EQ(spoken.Since(screen), (Told{"Can uK UsOil usDry us_cranBerries (C K U D B) ? U"}));
}

TEST(SpokenRows, APageIsToldByItsTitleAndItsQuestion) {
  Screen screen = AtPrompt();
  web::SpokenRows spoken;
  spoken.Since(screen);
  // Drawn afresh from the top, with a question on row 15.
  screen.ClearTextArea();
  screen.WriteLine(std::string(80, '\xcd'));
  screen.WriteLine("Page 1 of 3.  VALID UNITS (A - G)");
  for (int row = 3; row <= 14; ++row) screen.WriteLine("Acre AcreFoot " + std::to_string(row));
  screen.Write("PRESS ENTER");
  EXPECT_EQ(spoken.Since(screen), (Told{"Page 1 of 3. VALID UNITS (A - G)", "PRESS ENTER"}));
}

TEST(SpokenRows, TwoThirdsOfTheRowsNewAtOnceArePageToo) {
  Screen screen = AtPrompt();
  web::SpokenRows spoken;
  spoken.Since(screen);
  // 30 lines scroll all but the last 23 away; the cursor is on row 24.
  for (int line = 1; line <= 30; ++line) screen.WriteLine("Bar Barn " + std::to_string(line));
  screen.ShowCursor(false);
  EXPECT_EQ(spoken.Since(screen), (Told{"Bar Barn 8"}));
}

}  // namespace
