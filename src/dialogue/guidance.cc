/*
 * Builds the guidance for a line that cannot be understood as blocks of rows, apart from drawing
 * them, so a caller can hold the same block for other uses. Only the input-error block has a
 * drawing function here, which needs the cursor still on the row just below the entry.
 */
#include "dialogue/guidance.h"

#include <algorithm>
#include <string_view>

#include "base/cp437.h"
#include "console/block_rows.h"
#include "console/lines.h"
#include "console/page_rows.h"
#include "parse/expression.h"

namespace dialogue {
namespace {

// clang-format off
constexpr std::string_view kInputErrorRows[] = {
  "How about the INPUT SPACES···↓·····················↓····↓ ?",
  "to:- CONVERT WHAT? ════►  n│? [MetricPrefix[_]]UNIT [PER [MetricPrefix[_]]UNIT]",
  " n = Type 1 or any other positive NUMBER or an arithmetic expression,",
  "         then press the mandatory SPACE bar,  <was it previously left out?>,",
  "         then [metric prefix_(if needed)] with any valid non-temperatue UNIT.",
  "     OR, type 0 or any other positive or negative (-) numbers, plus a SPACE",
  "         and 1 of 4 valid temperature units C│F│K[elvin]│R[ankine] to convert",
  "         to the remaining three from °Celcius│ °Fahrenheit│ Kelvin│ Rankine.",
  " ?= Type a ? plus a SPACE plus a non-temperature unit",
  "         for the dimensionality of the unit in question.",
  "    Type ? 1 for a program description...",
  "         ? 2│? for a list of over 300 valid units, <spell as displayed!>...",
  "         ? 3 for valid metric prefixes, <spell as displayed!>...",
  "         ? 4 for illustrative examples...",
  "         ? 5 for the definitions of the base, supplementary and derived UNITS.",
  "Was it a typo?  An I (uppercase i) or l (lower case L) for a`1'?  Instead of 0",
  "an `O' (an upper case o) or `o' (a lower case O)?  Metric│Unit misspelling(s)?",
};

// Checked at compile time with the rows above, so a row edited to be too long stops the build.
constexpr std::string_view kQuantityRows[] = {
  "A numeric input, NOT 0, is required; {integer &/or decimal number OR fraction,",
  "or a proper arithmetic expression with correctly paired () parentheses}.",
  "Then the SPACE separator.",
  "Finally, the unit specification.",
};
// clang-format on
static_assert(console::RowsFit(kInputErrorRows) && console::RowsFit(kQuantityRows));

// Left out of the width check because it follows an entry of any length; it is laid out as flowing
// text instead.
constexpr std::string_view kInputErrorBanner =
    "◄════  ◄════  ◄════ I N P U T   E R R O R ! ◄════  ◄════ ";

}  // namespace

// Rounds up: with 80 columns, 81 characters give (81 + 79) / 80 = 2. An empty line would give 0
// and is raised to 1.
int RowsTaken(std::size_t length) {
  return std::max(1, static_cast<int>((length + console::kColumns - 1) / console::kColumns));
}

base::Block InputErrorRows(const std::string& EnteredLine) {
  base::Block rows;
  // Only the banner is converted from UTF-8; the entered line is joined as it stands.
  rows.Flowing(EnteredLine + base::FromUtf8(kInputErrorBanner)).Line();
  for (std::string_view row : kInputErrorRows) {
    console::AppendMarked(rows, row, console::kYellow);
    rows.Line();
  }
  return rows;
}

void InputErrorScreen(console::Screen& screen, const base::Block& rows, int entry_rows) {
  int below = screen.Row();
  // With the cursor on row 10 and an entry of 2 rows, rows 8 and 9 are erased and row 10 is left
  // alone. The outer limit keeps a long entry from giving a row above the screen's first.
  int entry_row = std::max(1, below - std::max(entry_rows, 1));
  for (int row = entry_row; row < below; ++row) {
    screen.Locate(row, 1);
    console::BlankLine(screen);
  }
  // The loop ends on the entry's last row, so the cursor must return to its first before drawing.
  screen.Locate(entry_row, 1);
  console::Draw(screen, rows);
}

base::Block QuantityGuidance(bool unpaired) {
  base::Block rows;
  // The pairing message only comes on top; the general rows follow in both cases.
  if (unpaired) rows.Line(parse::kPairingMessage);
  for (std::string_view row : kQuantityRows) {
    console::AppendMarked(rows, row, console::kYellow);
    rows.Line();
  }
  return rows;
}

}  // namespace dialogue
