/*
 * Draws the three single-page help subjects from fixed rows of text, with one part, the list of
 * prefix names, built from the catalogue at run time. Each page begins with StartPage, which sets
 * the colour and clears the screen, and then writes downwards, so where it ends depends on how
 * many rows it wrote. The ring puts its prompt at that point, which makes the closing rows of each
 * table part of the layout.
 */
#include "help/reference_pages.h"

#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/lines.h"
#include "console/page_rows.h"
#include "base/text_case.h"

namespace help {
namespace {

using console::kBrightWhite;
using console::kYellow;

// clang-format off
constexpr std::string_view kDescriptionRows[] = {
  "DESCRIPTION OF PROGRAM, Page 1 of 1:-                          (Subject 1 of 5)",
  " This program converts numbers between systems of units, as English ◄═► Metric,",
  " or one temperature in °Centigrade, °Fahrenheit, Kelvin or Rankine to the other",
  " three. It also shows the DIMENSIONALITY of a unit or of unit combinations, as:",
  " Distance  ║  Mass  ║  Time  ║  Angle  ║  SolidAngle  ║  Quantity  ║  Currency.",
  " It converts WELL OVER 300 UNITS with or without metric prefixes; the units are",
  " all listed, SPELLCODED, on the three screens of the `?' HELP 2 catalog.  Every",
  " input is CASE INSENSITIVE, while outputs are displayed as listed in HELP 2 and",
  " HELP 3; the metric prefixes are all listed within HELP 3. The fourth screen of",
  " help holds illustrative examples, the fifth the definitions of the base units,",
  " the supplementary units and derived units with special names of the SI, whilst",
  " the last one shows the disclaimer, a request for contributions and the maker's",
  " name, address, telephone number, online contact... BRELLIN, by post or e-mail.",
  " An input of `? <UNITs>' gives the dimensionality of <UNITs>, while an input of",
  " `<number> SPACE <UNITs>' is followed by the question CONVERT TO?;  when target",
  " units are entered, the result of the conversion is shown. A conversion of US_$",
  " to Can_$, or the reverse, can be a part of the computations. The <UNITs> input",
  " is an optional sequence of unit specifiers, one optional `per', and still more",
  " optional unit specifiers; spaces must separate unit specifications but may not",
  " appear inside them, and underlines _ are allowed within them, as a visual aid.",
  " Each unit specification, or unit specifier, is composed of an optional stacked",
  " set of metric prefixes, a unit and an optional power term i.e., kilo_metres^2.",
  "",
};

// Kept apart from the table rows because the prefix list, whose length depends on the catalogue,
// goes between them. It is written without conversion from UTF-8, so it stays plain ASCII.
constexpr std::string_view kPrefixHeader =
  "VALID METRIC PREFIXES, (Page 1 of 1)                        (Subject 3 of 5)";

// Fixed text, not derived from the catalogue: a prefix added there appears in the list above the
// table but not in these rows. There are 20 of them, so after the header and a list of two rows
// they fill rows 4 to 23 and the prompt follows on row 24.
constexpr std::string_view kPrefixTableRows[] = {
  " ══════════════════════════════════════════════════════════════════════════",
  " VALID METRIC PREFIXES & VALUE COMPARISONS.  SI  AMERICAN SYS. BRITISH SYS.",
  " ______________________________________________________________________",
  " Exa  │e   1,000,000,000,000,000,000 = 10^18  E  Quintillion   Trillion",
  " Peta │pe      1,000,000,000,000,000 = 10^15  P  Quadrilion     - - - -",
  " Tera │t           1,000,000,000,000 = 10^12  T  Trillion      Billion",
  " Giga │gi              1,000,000,000 = 10^9   G  Billion       Milliard",
  " Mega │ma                  1,000,000 = 10^6   M  Million       Million",
  " Kilo │k                       1,000 = 10^3   k  Thousand      Thousand",
  " Hecto│h                         100 = 10^2   h  Hundred       Hundred",
  " Deca │da                         10 = 10^1   da Ten           Ten",
  " Deci │d                         0.1 = 10^-1  d     One tenth",
  " Centi│c                        0.01 = 10^-2  c     One hundreth",
  " Milli│mi                      0.001 = 10^-3  m     One thousanth",
  " Micro│u                   0.000 001 = 10^-6  µ     One millionth",
  " Nano │n               0.000 000 001 = 10^-9  n  ╒════════════════════════╕",
  " Pico │p           0.000 000 000 001 = 10^-12 p  │NOTE: The input of`VALID│",
  " Femto│f       0.000 000 000 000 001 = 10^-15 f  │METRIC PREFIXES' are all│",
  " Atto │a   0.000 000 000 000 000 001 = 10^-18 a  │case insensitive!       │",
  " ═════╧══════════════════════════════════════════╧════════════════════════╛",
};

// The dimensions here and the results in the rows below are typed in, not computed, so a change in
// how the program prints them has to be copied by hand.
constexpr std::string_view kIllustrationRows[] = {
  "ILLUSTRATIONS, Page 1 of 1:-                                   (Subject 4 OF 5)",
  "",
  " A typical unit specification is `CENTI_METRES^2'.",
  " Note that more than one metric prefixⁿ is permitted in a unit spec.",
  " Typical <units> sequences: `62 MILES PER HOUR'; `3.8 KILO_GRAMS PER FOOT^2';",
  " `98.5 US_| PER US_GAL'; `.306 CAN_$ PER LITRE'; `2162 POUNDFORCE PER FOOT^2';",
  " `20 MILES PER US_GAL'; `85 KILO_METRES PER DECA_LITRE';`1 EON';`2*3.5 FEET^3'.",
  "ⁿ=                          ≡≡≡≡            ≡≡≡≡",
  "SAMPLES: To clarify user inputs hereunder, these are indicated in lowercase.",
  "════════════════════════════════════════════════════════════════════════════════",
  "Minimum number of characters upheld = 1│?  <UNITS>│#, (for dimensionality│help.)",
  "Maximum digit count allowed in number is│◄─────16─────►│ excl. [±]│[.], if any!",
  " ┌CONVERT WHAT? ┬─►                   ║ ├CONVERT WHAT? ┼─►",
  " ? miles per day                      ║ ? watts",
  "   DISTANCE PER TIME                  ║  DISTANCE^2 MASS PER TIME^3",
};

// Below the rule that parts the two sample conversions.
constexpr std::string_view kIllustrationSampleRows[] = {
  " ┌CONVERT WHAT? ┬─►                   ║ ┌CONVERT WHAT? ┬─►",
  " 8000 btu per hour                    ║ 10 atmospheres",
  "   CONVERT TO?                        ║   CONVERT TO? ",
  " watts                                ║ poundforce per foot^2",
  "   RESULT x:  2,344.577 777 777 78 ...║   RESULT x:  21,162.166 236 739 4 ...",
};
// clang-format on

static_assert(console::RowsFit(kDescriptionRows) && console::RowsFit(kPrefixTableRows) &&
              console::RowsFit(kIllustrationRows) && console::RowsFit(kIllustrationSampleRows));

// One prefix of the list: its first letter bright, the rest and the comma
// that parts it from the next in yellow; the last, "a", closes the list.
void WritePrefixItem(console::Screen& screen, std::string_view name) {
  // Leaves room for the comma and the blank after the name. "Kilo" at column 75 gives 79 and
  // stays: letters in 75 to 78, comma in 79, blank in 80. At column 76 it gives 80 and moves to a
  // new row.
  if (static_cast<int>(name.size()) + screen.Column() > 79) screen.LineEnd();
  screen.SetColour(kBrightWhite);
  // The end of the list is recognised by this name in either case, not by position, so the prefix
  // must have the highest index or the full stop would fall inside the list.
  if (base::UpperCase(name) == "A") {
    screen.Write(std::string(name) + ".");
    screen.SetColour(kYellow);
    return;
  }
  screen.Write(name.substr(0, 1));
  screen.SetColour(kYellow);
  // The name needs at least one letter: substr(1) is empty for a single letter but throws
  // std::out_of_range for an empty name.
  screen.Write(std::string(name.substr(1)) + ", ");
}

// ShowPrefixPage writes its header straight after this without placing the cursor, so it relies on
// Clear leaving it at the top.
void StartPage(console::Screen& screen) {
  screen.SetColour(kYellow);
  screen.Clear();
}

}  // namespace

void ShowDescriptionPage(console::Screen& screen) {
  StartPage(screen);
  console::DrawRows(screen, 1, kDescriptionRows);
}

void ShowPrefixPage(console::Screen& screen, const catalogue::UnitCatalogue& units) {
  StartPage(screen);
  screen.WriteLine(kPrefixHeader);
  // HighestPrefix is the last index in use, not a count, hence the <=.
  for (int i = 0; i <= units.HighestPrefix; ++i)
    WritePrefixItem(screen, units.PrefixTable[i].PrefixName);
  // WritePrefixItem leaves its row open. Without this line end, screen.Row() would still be the
  // last row of the list and the table would be drawn over it.
  screen.LineEnd();
  console::DrawRows(screen, screen.Row(), kPrefixTableRows);
}

void ShowIllustrationPage(console::Screen& screen) {
  StartPage(screen);
  console::DrawRows(screen, 1, kIllustrationRows);
  console::RuleLine(screen);
  // Starts wherever the rule left the cursor. These rows have no empty one at the end; the ring
  // adds it before this page's prompt through after_empty_line.
  console::DrawRows(screen, screen.Row(), kIllustrationSampleRows);
}

}  // namespace help
