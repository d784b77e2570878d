/*
 * Turns a literal block of expected rows into full-width strings and compares them with
 * consecutive screen rows. ParseRows trims, dedents and pads the block; RowsMatch stops at the
 * first mismatch and reports it with the whole screen.
 */
#include "support/screen_rows.h"

#include <sstream>

namespace testing_rows {
namespace {

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  // Skips continuation bytes (10xxxxxx), so ─, bytes E2 94 80, counts as one column.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string Padded(std::string_view utf8_row) {
  std::string out(utf8_row);
  std::size_t n = Utf8Length(out);
  if (n < console::kColumns) out.append(console::kColumns - n, ' ');
  return out;
}

std::vector<std::string> ParseRows(std::string_view block) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(block)};
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  while (!lines.empty() && lines.front().find_first_not_of(' ') == std::string::npos)
    lines.erase(lines.begin());
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
    lines.pop_back();
  // The smallest indent among nonblank lines wins: indents of 6 and 4 give 4, leaving two blanks
  // on the first.
  std::size_t indent = std::string::npos;
  for (const std::string& l : lines) {
    std::size_t first = l.find_first_not_of(' ');
    if (first != std::string::npos && first < indent) indent = first;
  }
  // Rows may also open with a "|" edge, for rows that begin with blanks.
  bool left_edge = !lines.empty();
  // One line without the edge, even a blank one in the middle, keeps the left bars as text.
  for (const std::string& l : lines)
    if (l.size() <= indent || l[indent] != '|') left_edge = false;
  if (left_edge) ++indent;
  std::vector<std::string> rows;
  for (std::string l : lines) {
    // A line shorter than the indent becomes a blank row and still occupies its place.
    l = l.size() >= indent ? l.substr(indent) : std::string();
    if (!l.empty() && l.back() == '|') l.pop_back();
    rows.push_back(Padded(l));
  }
  return rows;
}

::testing::AssertionResult RowsMatch(const console::Screen& screen, int first_row,
                                     std::string_view block) {
  std::vector<std::string> rows = ParseRows(block);
  // A block with no rows succeeds without comparing anything.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int row = first_row + static_cast<int>(i);
    if (row > console::kRows)
      return ::testing::AssertionFailure() << "expected rows run past row 25";
    std::string actual = screen.RowText(row);
    if (actual != rows[i])
      return ::testing::AssertionFailure()
             << "row " << row << " differs\n  expected: |" << rows[i] << "|\n  actual:   |"
             << actual << "|\nwhole screen:\n"
             << screen.ToText();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_rows
