// The same lines through the full screen (scripted keys) and through
// --batch give the same outcome, with the same values: every row the shell
// prints for a line stands on the screen, in the same order, after the
// same lines were typed there (its echo rows included, where the screen
// has its CONVERT TO? prompt between them).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "dialogue/cli.h"
#include "support/shell_run.h"
#include "support/harness.h"

namespace {

enum class Kind { Conversion, Temperature, Dimensions, Refusal };

struct Case {
  const char* lines;  // the lines typed, each ended by Enter
  Kind kind;
  const char* marker;  // a text only this outcome's rows hold
};

// clang-format off
const Case kCases[] = {
  {"3 FOOT\nINCHES\n", Kind::Conversion, "RESULT:  36. Inches"},
  {"5 km to miles\n", Kind::Conversion, "3.10685596118667 Miles"},
  {"60 mph to km/h\n", Kind::Conversion, "96.56064 KiloMetres PER Hour"},
  {"3 FOOT to \"INCHES\"\n", Kind::Conversion, "RESULT:  36. Inches"},
  // The question takes its default: the batch skips the empty line that
  // answers it at the screen.
  {"5 FARADAY to COULOMBS\n\n", Kind::Conversion, "482426.66061655 Coulombs"},
  {"100 USDOLLARS to CANDOLLARS\n", Kind::Conversion, "134.4"},
  // A temperature with or without a target scale shows the block of the
  // scale typed after its number; a dimensions line is read whole.
  {"100 C\n", Kind::Temperature, "+212.0000"},
  {"20 C to F\n", Kind::Temperature, "+68.0000± °F"},
  {"350 F to C\n", Kind::Temperature, "+176.6667± °C"},
  {"30 C in F\n", Kind::Temperature, "+86.0000± °F"},
  {"300 K to F\n", Kind::Temperature, "+80.3300± °F"},
  {"98.6 degrees fahrenheit in celsius\n", Kind::Temperature, "+37.0000± °C"},
  {"37 °C to °F\n", Kind::Temperature, "+98.6000± °F"},
  {"37 degC\n", Kind::Temperature, "+310.1500± KELVIN(s)"},
  {"100 C to METRES\n", Kind::Refusal, "not to `METRES'"},
  {"3 tablespoons in teaspoons\n", Kind::Conversion, "UsTeaspoons"},
  {"(2 + 3) FEET to INCHES\n", Kind::Conversion, "(2 + 3) Feet"},
  {"2x3 M to M\n", Kind::Conversion, "RESULT:  6. Metres"},
  {"1,5 FEET\n", Kind::Refusal, "write `1.5'"},
  {"5% FEET\n", Kind::Refusal, "Character `%'"},
  {"1 METRE^1.5\n", Kind::Refusal, "Power error in term `METRE^1.5'"},
  {"? WATT\n", Kind::Dimensions, "DISTANCE^2 MASS PER TIME^3"},
  {"? WATT to JOULE\n", Kind::Refusal, "?o JOULE?"},
  {"-500 C\n", Kind::Refusal, "BELOW ABSOLUTE 0"},
  {"-5 FEET\n", Kind::Refusal, "Negative sign"},
  {"(2 FEET\n", Kind::Refusal, "properly paired"},
  {"0 FEET\n", Kind::Refusal, "NOT 0, is required"},
  {"FEET\n", Kind::Refusal, "I N P U T   E R R O R"},
  {"3 FOOBAR\n", Kind::Refusal, "?OOBAR?"},
  {"3 FOOT\nKILOGRAMS\n", Kind::Refusal, "MASS Dimension incompatibility"},
  {"3 FOOT\n2 INCHES\n", Kind::Refusal, "A numeric prefix is not allowed"},
  {"3 FOOT\n-INCHES\n", Kind::Refusal, "A sign prefix is not allowed"},
  {"1E300 METRES\nFEET\n", Kind::Refusal, "OVERFLOW or DIVIDE BY ZERO"},
};
// clang-format on

// The rows of the shell's output: UTF-8 lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A row without the blanks it begins with, and without the name a refusal
// is given on standard error ("kalidor: line 1: ").
std::string Bare(std::string row) {
  if (row.starts_with("kalidor: line ")) row.erase(0, row.find(": ", 14) + 2);
  row.erase(0, row.find_first_not_of(' '));
  // On the screen the trap's first row goes on from the single-precision
  // row's lead-in, where the fault came.
  if (row.starts_with("or:  OVERFLOW")) row.erase(0, 5);
  return row;
}

std::string Shell(const std::vector<std::string>& args, const std::string& input, int& status) {
  const testing_dialogue::ShellRun run = testing_dialogue::RunShell(args, input);
  status = run.status;
  return run.out + run.err;
}

// The screen's rows, without their trailing blanks, and without the
// CONVERT TO? prompt, which the shell never shows.
std::vector<std::string> ScreenRows(const console::Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= console::kRows; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text != " CONVERT TO?") rows.push_back(Bare(text));
  }
  return rows;
}

bool StandInOrder(const std::vector<std::string>& rows, const std::vector<std::string>& shown) {
  for (std::size_t at = 0; at + rows.size() <= shown.size(); ++at)
    if (std::equal(rows.begin(), rows.end(), shown.begin() + static_cast<long>(at))) return true;
  return false;
}

TEST(Parity, ScreenAndBatchGiveTheSameOutcome) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines);
    int status = 0;
    std::vector<std::string> rows = Lines(Shell({"--batch"}, c.lines, status));
    for (std::string& row : rows) row = Bare(row);
    // The batch's question rows are the screen's too, but the screen writes
    // over them once answered.
    std::erase_if(rows, [](const std::string& row) { return row.find("(1│C│P)?") != row.npos; });
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(status, c.kind == Kind::Refusal ? 1 : 0);

    std::string json = Shell({"--batch", "--json"}, c.lines, status);
    const char* type = c.kind == Kind::Conversion    ? "\"type\":\"conversion\""
                       : c.kind == Kind::Temperature ? "\"type\":\"temperature\""
                       : c.kind == Kind::Dimensions  ? "\"type\":\"dimensions\""
                                                     : "\"type\":\"refusal\"";
    EXPECT_NE(json.find(type), std::string::npos) << json;

    testing_dialogue::Harness h;
    for (const std::string& line : Lines(c.lines)) h.Type(base::FromUtf8(line) + "\r");
    std::vector<std::string> shown = ScreenRows(h.screen());
    EXPECT_TRUE(StandInOrder(rows, shown)) << testing::PrintToString(rows) << "\nscreen:\n"
                                           << h.screen().ToText();
    bool marked = false;
    for (const std::string& row : rows) marked |= row.find(c.marker) != std::string::npos;
    EXPECT_TRUE(marked) << c.marker;
  }
}

}  // namespace
