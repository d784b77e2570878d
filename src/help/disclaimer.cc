/*
 * Draws the disclaimer page under the banner's title box, reaching each row by line ends from the
 * top of the cleared screen rather than by row number.
 */
#include "help/disclaimer.h"

#include <array>
#include <string_view>

#include "help/banner.h"

namespace help {
namespace {

// clang-format off
constexpr std::array<std::string_view, 6> kDisclaimerRows = {
  "  `Use of this program acknowledges this disclaimer. The program is supplied",
  "  as is. Its maker, BRELLIN, disclaims all warranties, expressed or implied,",
  "  including without limitation the warranties of merchantability and of",
  "  fitness for any purpose, and assumes no liability for damages, direct or",
  "  consequential, which may result from the use of the program.",
  "  All rights reserved.'",
};
// clang-format on

}  // namespace

void ShowDisclaimerPage(console::Screen& screen) {
  screen.SetColour(console::kYellow);
  screen.Clear();
  ShowTitleBox(screen);
  screen.LineEnd();
  screen.WriteLine("  Any financial contribution will be gratefully appreciatted, however:-");
  screen.LineEnd();
  screen.WriteLine("                                   DISCLAIMER");
  screen.LineEnd();
  for (std::string_view row : kDisclaimerRows) screen.WriteLine(row);
  // The text ends on row 16, so these take the cursor from row 17 to 20 for the prompt.
  // Ring::Leave then goes up two, to row 18, which is still blank.
  for (int i = 0; i < 3; ++i) screen.LineEnd();
}

}  // namespace help
