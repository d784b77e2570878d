#include "dialogue/render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "parse/question.h"
#include "support/screen_rows.h"

namespace {

using console::key::Extended;

// Answers the one key wait with a given key, noting where the cursor stood
// and what the screen held while it waited.
class OneKey : public console::Terminal {
 public:
  explicit OneKey(std::string key) : key_(std::move(key)) {}
  void Present(const console::Screen&) override {}
  std::string WaitKey(const console::Screen& screen) override {
    ++waits;
    row = screen.Row();
    column = screen.Column();
    visible = screen.CursorVisible();
    return key_;
  }
  int waits = 0, row = 0, column = 0;
  bool visible = false;

 private:
  std::string key_;
};

// The questions asked on the screen, as the full screen asks them.
class OnScreen final : public parse::QuestionAnswerer {
 public:
  explicit OnScreen(console::Console& console) : console_(console) {}
  std::string Answer(const parse::UnitQuestion& question) override {
    asked = question;
    return dialogue::AskQuestion(console_, question);
  }
  parse::UnitQuestion asked;

 private:
  console::Console& console_;
};

struct Case {
  const char* name;
  const char* text;  // as shown, up to the default letter
  int length;        // with the blanks that cover the row
  std::string listed_key;
  const char* listed_unit;
  const char* default_unit;
};

const std::string kEm =
    "Capacitance│Inductance│Resistance│cUrrent│electric Potential (C│I│R│U│P)? C";

// clang-format off
const Case kQuestions[] = {
  {"FARADAY", "Based on `12carbon'│`Chemical'│`Physical' (1│C│P)? 1", 80, "c", "ChemicalFaraday", "Carbon12Faraday"},
  {"GAMMA",   "Based on `masS'│`magnetiC' (S│C)? S", 79, "C", "MagneticGamma", "MassGamma"},
  {"CHAIN",   "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G", 78, "r", "Ramden'sChain", "Gunter'sChain"},
  {"PERCH",   "Linear│French linear│Square[french] (L│F│S)? L", 67, "f", "FrenchLinearPerch", "LinearPerch"},
  {"ARPENT",  "Linear│Square (L│S)? L", 43, "S", "SquareArpent", "LinearArpent"},
  {"EMU",     kEm.c_str(), 75, "u", "EmuCur", "EmuCap"},
  {"ESU",     kEm.c_str(), 75, "P", "EsuPot", "EsuCap"},
  {"BARREL",  "Can│uK│UsOil│usDry│us_cranBerries (C│K│U│D│B) ? U", 49, "b", "UsDryBerriesBarrel", "UsOilBarrel"},
  {"BUSHEL",  "Can│uK│Us│usDry│ukdrY (C│K│U│D│Y) ? U", 37, "y", "UkDryBushel", "UsBushel"},
};
// clang-format on

// Keys no question lists: Enter, Escape, a digit, the space bar, an arrow,
// a function key, a character beyond ASCII, and each question's own
// default letter (G, U ...), which is shown but is no answer key itself.
const std::string kUnlisted[] = {"\r", "\x1B", "1", " ", Extended(console::key::kUp),
                                 Extended(console::key::kF1), "\x82"};

TEST(AskQuestion, ShowsTheQuestionAndMapsTheKey) {
  for (const Case& q : kQuestions) {
    std::string shown_default(1, q.text[std::string_view(q.text).size() - 1]);
    std::vector<std::string> keys(std::begin(kUnlisted), std::end(kUnlisted));
    keys.push_back(shown_default);
    keys.push_back(q.listed_key);
    for (const std::string& key : keys) {
      console::Screen screen;
      // The row is covered whatever stood there, on the bottom text row too.
      screen.Locate(23, 1);
      screen.Write(std::string(80, 'x'));
      screen.Locate(24, 1);
      screen.Write(std::string(80, 'x'));
      screen.Locate(24, 1);
      screen.SetColour(console::kGrey);
      OneKey terminal(key);
      console::Console console{screen, terminal};
      OnScreen answerer(console);
      std::string unit = parse::AmbiguousUnitQuestion(q.name, answerer);

      EXPECT_EQ(unit, key == q.listed_key ? q.listed_unit : q.default_unit)
          << q.name << " key " << testing::PrintToString(key);
      EXPECT_EQ(terminal.waits, 1);
      // What the shell reports of it: the row to the default, the key taken.
      EXPECT_EQ(answerer.asked.AskedRow(), base::FromUtf8(q.text)) << q.name;
      EXPECT_EQ(answerer.asked.TakenKey(unit),
                key == q.listed_key ? std::string(1, char(toupper(key[0]))) : shown_default)
          << q.name;
      // Waiting on the default letter with a visible block, nothing echoed.
      int shown = static_cast<int>(base::FromUtf8(q.text).size());
      EXPECT_EQ(terminal.row, 24) << q.name;
      EXPECT_EQ(terminal.column, shown) << q.name;
      EXPECT_TRUE(terminal.visible);
      // Padded to its length; the rest of the row keeps what stood there.
      EXPECT_ROW(screen, 24, q.text + std::string(q.length - shown, ' ') +
                                 std::string(80 - q.length, 'x'))
          << q.name;
      EXPECT_EQ(screen.RowText(23), std::string(80, 'x')) << q.name;
      // Bright white on blue over the padded length.
      for (int column = 1; column <= q.length; ++column) {
        EXPECT_EQ(screen.At(24, column).foreground, console::kBrightWhite) << q.name << column;
        EXPECT_EQ(screen.At(24, column).background, console::kBlue) << q.name << column;
      }
      // Afterwards: yellow on blue, column 1 of the question's row.
      EXPECT_EQ(screen.Foreground(), console::kYellow);
      EXPECT_EQ(screen.Background(), console::kBlue);
      EXPECT_EQ(screen.Row(), 24);
      EXPECT_EQ(screen.Column(), 1);
      EXPECT_FALSE(screen.AfterEnd());
    }
  }
}

}  // namespace
