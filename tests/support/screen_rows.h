#pragma once
// Screen expectations written as literal rows:
//
//   ExpectRows(screen, 1, R"(
//     ┌CONVERT WHAT? ┐                                                                |
//   )");
//
// Rows are dedented by the indent of the first one; each row ends at its
// "|" edge (so trailing blanks show) or is padded to 80 columns when it has
// none. When every row opens with "|" too, that left edge is dropped, so rows
// that begin with blanks can be written. A failure names the first
// differing row.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace testing_rows {

std::vector<std::string> ParseRows(std::string_view block);
::testing::AssertionResult RowsMatch(const console::Screen& screen, int first_row,
                                     std::string_view block);
// One row's UTF-8 text, padded to 80 columns.
std::string Padded(std::string_view utf8_row);

}  // namespace testing_rows

#define EXPECT_ROWS(screen, first_row, block) \
  EXPECT_TRUE(::testing_rows::RowsMatch((screen), (first_row), (block)))
#define EXPECT_ROW(screen, row, text) \
  EXPECT_EQ((screen).RowText(row), ::testing_rows::Padded(text)) << "row " << (row)
