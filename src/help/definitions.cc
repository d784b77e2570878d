/*
 * Holds the definition pages as fixed rows of text with two uses: drawn as they stand on the
 * screen, and taken apart into a list of names and texts. One table of pages feeds both. The list
 * is read from the layout itself: a bar marks a heading, eight leading blanks mark definition
 * text, and other rows are passed over. A row's indent and bar are therefore data as well as
 * looks.
 */
#include "help/definitions.h"

#include <array>
#include <span>
#include <string_view>

#include "console/page_rows.h"

namespace help {
namespace {

// clang-format off
constexpr std::string_view kPage1[] = {
  "              DEFINITIONS OF THE BASE UNITS, SUPPLEMENTARY UNITS        P1/5",
  "                AND DERIVED UNITS WITH SPECIAL NAMES OF THE SI",
  "              ══════════════════════════════════════════════════",
  "BASE UNITS",
  "══════════",
  "metre│m",
  "        The metre is the length equal to 1,650,763.73 wavelengths in vacuum of",
  "        the radiation corresponding to the transition between the levels 2p10",
  "        and 5d5 (orange-red) of the krypton-86 atom.",
  "kilogram│kg",
  "        The kilogram is the unit of mass; it is equal to the mass of the",
  "        international prototype of the kilogram.",
  "second│sec",
  "        The second is the duration of 9,192,631,770 periods of the radiation",
  "        corresponding to the transition between the two hyperfine levels of",
  "        the ground state of the cesium-133 atom.",
  "ampere│amp",
  "        The ampere is that constant current which, if maintained in two",
  "        straight parallel conductors of infinite length and of negligible",
  "        cross section, placed 1 metre apart in vacuum, would produce between",
  "        these conductors a force equal to 2 x 10^-7 newton per metre of",
  "        length.",
  "",
};

// From here on the page mark shares the row of a heading. It stays out of the unit's name because
// Definitions cuts the row at the bar, which gives "kelvin" here. A title indented by eight blanks
// at this place would be added to the ampere's text, the last entry of the page before.
constexpr std::string_view kPage2[] = {
  "kelvin│K                                                                P2/5",
  "        The kelvin, unit of thermodynamic temperature, is the fraction",
  "        1/273.16 of the thermodynamic temperature of the triple point of",
  "        water.",
  "mole│mol",
  "        The mole is the amount of substance of a system which contains as",
  "        many elementary entities as there are atoms in 0.012 kilogram of",
  "        carbon 12. When the mole is used, the elementary entities must be",
  "        specified; they may be atoms, molecules, ions, electrons, other",
  "        particles, or specified groups of such particles.",
  "candela│cd",
  "        The candela is the luminous intensity, in the perpendicular",
  "        direction, of a surface of 1/600,000 square metre of a black body at",
  "        the temperature of freezing platinum under a pressure of 101,325",
  "        pascals.",
  "",
  "SUPPLEMENTARY UNITS",
  "═══════════════════",
  "radian│rad",
  "        The radian is the plane angle between two radii of a circle which cut",
  "        off on the circumference an arc equal in length to the radius.",
  "",
};

// The section title and its rule of ═ hold no │ and are not indented, so they neither start an
// entry nor add to the steradian's text above them.
constexpr std::string_view kPage3[] = {
  "steradian│sr                                                            P3/5",
  "        The steradian is the solid angle which, having its vertex in the",
  "        centre of a sphere, cuts off an area of the surface of the sphere",
  "        equal to that of a square with sides of length equal to the radius",
  "        of the sphere.",
  "DERIVED UNITS",
  "═════════════",
  "newton│n",
  "        The newton is that force which, when applied to a mass of one",
  "        kilogram, gives it an acceleration of one metre per second",
  "        square.",
  "pascal│pa",
  "        The pascal is the pressure or stress produced by a force of one",
  "        newton acting on an area of one square metre.",
  "joule│j",
  "        The joule is the work done when the point of application of a force",
  "        of one newton is displaced a distance of one metre in the direction",
  "        of the force.",
  "watt│w",
  "        The watt is the power which gives rise to the production of energy",
  "        at the rate of one joule per second.",
  "",
};

// The bars and the Ω take several bytes each in UTF-8, so a row's byte length is more than the
// columns it fills.
constexpr std::string_view kPage4[] = {
  "hertz│hz   The hertz is the  frequency  of  a  periodic phenomenon       P4/5",
  "           of which the periodic time is one second.",
  "coulomb│C",
  "        The coulomb is the quantity of electricity carried in one second by",
  "        a current of one ampere.",
  "volt│v",
  "        The volt is the potential difference between two points of a",
  "        conducting wire carrying a constant current of one ampere, when the",
  "        power dissipated between these points is equal to one watt.",
  "farad│F",
  "        The farad is the capacitance of a capacitor between the plates of",
  "        which there appears a potential difference of one volt when it is",
  "        charged by a quantity of electricity equal to one coulomb.",
  "henry│H",
  "        The henry is the inductance of a closed circuit in which an",
  "        electromotive force of one volt is produced when the electric",
  "        current in the circuit varies uniformly at one ampere per second.",
  "ohm│Ω",
  "        The ohm is the electric resistance between two points of a conductor",
  "        when a constant potential difference of one volt, applied between",
  "        these points, produces in the conductor a current of one ampere,",
  "        the conductor not being the seat of any electromotive force.",
  "",
};

// The closing empty row, here as on the other pages, keeps the text apart from the prompt the ring
// writes below. It has neither indent nor bar, so it adds nothing to the gray's text.
constexpr std::string_view kPage5[] = {
  "siemens│S                                                                  P5/5",
  "        The siemens is the electric conductance between two points of a",
  "        conductor when a constant current of one ampere produces between",
  "        them a potential difference of one volt, the conductor not being the",
  "        seat of any electromotive force.",
  "weber│Wb",
  "        The weber is the magnetic flux which, linking a circuit of one turn,",
  "        produces in it an electromotive force of one volt as the flux is",
  "        reduced to zero at a uniform rate in one second.",
  "tesla│T",
  "        The tesla is the magnetic induction equal to one weber per metre².",
  "lumen│lm",
  "        The lumen is the luminous flux emitted in a solid angle of one",
  "        steradian by a uniform point source of one candela.",
  "lux│lx",
  "        The lux is the illuminance produced by a luminous flux of one lumen",
  "        uniformly distributed over a surface of one square metre.",
  "becquerel│Bq",
  "        The becquerel is the activity of a radionuclide at one decay per second.",
  "gray│Gy",
  "        The gray is the absorbed dose equal to one joule per kilogram.",
  "",
};
// clang-format on

static_assert(console::RowsFit(kPage1) && console::RowsFit(kPage2) &&
              console::RowsFit(kPage3) && console::RowsFit(kPage4) &&
              console::RowsFit(kPage5));

// A page added here without raising kDefinitionPages does not compile; a raised count without a
// page leaves an empty span at the end. The ring numbers these pages and words their prompts
// itself, so it must change along with this table.
constexpr std::array<std::span<const std::string_view>, kDefinitionPages> kPages = {
    kPage1, kPage2, kPage3, kPage4, kPage5};

}  // namespace

// Text rows go to the nearest heading above them, even across a page break. The names are views
// into the constant rows and last as long as the program; the texts are strings of their own.
std::vector<Definition> Definitions() {
  std::vector<Definition> out;
  for (std::span<const std::string_view> page : kPages) {
    for (std::string_view row : page) {
      if (row.starts_with("        ")) {
        // Page 1's title rows are indented by more than eight blanks and come before the first
        // heading, so without the empty check back() would be called on an empty list. Dropping
        // seven of the eight blanks leaves one as the joint: "mass of one" and "kilogram, gives"
        // meet with a single blank, and the text as a whole begins with one.
        if (!out.empty()) out.back().text.append(row.substr(7));
        continue;
      }
      // A heading names the unit, then its symbol after the bar.
      if (std::size_t bar = row.find("│"); bar != std::string_view::npos)
        out.push_back(Definition{row.substr(0, bar), {}});
    }
  }
  return out;
}

// The ring's page 10 comes here as n = 1 and its page 14 as n = 5. Outside 1 to 5 at() throws
// std::out_of_range, with the screen already cleared.
void ShowDefinitionPage(console::Screen& screen, int n) {
  screen.SetColour(console::kYellow);
  screen.Clear();
  console::DrawRows(screen, 1, kPages.at(n - 1));
}

}  // namespace help
