/*
 * Writes the list of valid units over three screens and the abbreviated spellings on three more,
 * and hands out those spellings as a plain list. The unit list is one run over the catalogue that
 * starts a new page when it meets a certain name and calls back to the caller between pages; a
 * false answer stops the run. After the last page it returns without calling back, so the caller
 * prompts there itself. The spelling tables serve both the screen and the list, which strips their
 * explanations.
 */
#include "help/unit_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/page_rows.h"

namespace help {
namespace {

using console::kBrightWhite;
using console::kYellow;

// Names the list shows otherwise than the catalogue spells them: footnote
// marks, the continuation dots, and the end mark on the last name.
struct ShownAs {
  std::string_view name, shown;
};
// The left side must equal the catalogue's name exactly, or the name is shown without its mark.
// The ⁿ ties the cups to the notes at the foot of the pages: CanCup on page 1, the other two on
// page 3.
constexpr ShownAs kShownAs[] = {
    {"Yard", "Yard ■"},
    {"CanCup", "CanCupⁿ"},
    {"Gunter'sChain", "Gunter'sChain ..."},
    {"UkCup", "UkCupⁿ"},
    {"UsCup", "UsCupⁿ"},
};

// The first names of list pages 2 and 3.
constexpr std::string_view kSecondPageStart = "Hand";
// Both start names are compared for equality, so they must stand in the catalogue as spelled here,
// Hand before Tablespoon. Without a match there is no page break and no call back at that point.
constexpr std::string_view kThirdPageStart = "Tablespoon";

// The letter ranges are plain text, as in the ring's prompts, and do not follow from the start
// names: moving a break means changing both.
constexpr std::array<std::string_view, 3> kListHeaders = {
    "Page 1 of 3.  VALID UNITS (A - G) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5)",
    "Page 2 of 3.  VALID UNITS (H - S) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5)",
    "Page 3 of 3.  VALID UNITS (T - Z) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5)",
};
constexpr std::string_view kCanCupNote =
    "ⁿ The CanCup has been coded to precise metric `ml(s)' not household `ounces'.";
constexpr std::string_view kUkUsCupNote =
    "ⁿ The UkCup▌UsCup are coded to precise metric `ml(s)' not household `ounces'.";

// The abbreviated spellings, each written in its print zone; an item
// ending in "\n" ends its row instead.
// clang-format off
constexpr std::string_view kAbbreviations1[] = {
  "CAN|", "CAN|s", "Cent", "CentCAN", "Cents", "CentsCAN", "CentsUS", "CentUS", "US|", "US|s",
  "|CANs", "|s", "|sCAN", "|sUS", "|USs", "$", "$CAN", "$s", "$sCAN", "$sUS", "$US", "CAN$",
  "CAN$s", "DollarUS", "DollarsUS", "DollarCAN", "DollarsCAN", "US$", "US$s", "-----",
  "12Faraday", "12cFaraday", "12CarbonFaraday", "AcreFootUSsurvey", "AcreUSsurvey", "Amp",
  "Ap (Apothecary)", "APgr", "ATM (atmosphere)", "AU (astronomical units)", "AUs", "ArcMin",
  "ArcSec", "AvCalMo", "AverageCalMo", "AverageCalendarMo", "AverageCalendarMonth", "BTU",
  "BTUs", "BU (bushel)", "BUs", "BdFeet", "BdFoot", "BdFt", "Bq (becqerel)", "BrdFeet",
  "BrdFoot", "BrdFt", "Cal", "Calories", "CanFLoz", "CanGal", "CanPt", "CanQt", "Cd (candela)",
  "Chain", "ChainGunter", "ChainRamden", "Chopine (CanPint)", "CoolTon", "Co (Coulomb)", "Cou",
  "Coul", "Cu (Cubic)", "CubicCentiM", "CubicFt", "CubicIn", "CubicM", "CubicYd",
};
// CubicYd also ends the page before, so AbbreviatedSpellings returns it twice.
constexpr std::string_view kAbbreviations2[] = {
  "CubicYd", "Cup", "Dy (day)", "DaySidereal", "DySid", "Drachm (Apothecary Drachm)",
  "Engineer'sChain", "EngineerChain", "EngineeringChain", "Faraday", "Faraday12", "Faraday12C",
  "Faraday12Carbon", "FaradayChem", "FaradayChemical", "FaradayPhy", "FaradayPhysical", "Feet",
  "FeetUS", "FeetUSsurvey", "FLoz", "Foot", "FootUS", "FootUSsurvey", "FrFt", "FrPerch",
  "FrSqArpent", "FrSqFt", "FrSqPerch", "FtUS", "FtUSsurvey", "G (gram)", "GAUSS", "Gal", "GalUS",
  "GallonUS", "Gamma", "GammaMagnetic", "GammaMass", "GregMo", "GregYr", "Gy (gray)",
  "H (henry)", "HourSidereal", "Hr (hour)", "HrSid", "Hz (hertz)", "Imperial (Uk)", "ImpGal",
  "ImpPt", "ImpQt", "Inch", "KG (kilogram)", "KGF", "L (litre)", "LYr (LightYear)", "Lb (pound)",
  "LbF (pound force)", "Liter (litre)", "Lm", "Lt", "LtYr", "Lx (lux)", "M (metre)", "MeanCalMo",
  "Meter", "Mi (mile)", "Millennia", "Min (minute)", "MinuteSidereal", "MinSid",
  "ML (Milli_Litre)\n", "Mo (month)", "MoGreg", "MonthGreg", "Mol", "Ne (Newton)",
};
constexpr std::string_view kAbbreviations3[] = {
  "OC (OtherCurrency)", "Oz (ounce)", "OzFo (ounce-force)", "PSI (PoundsPerSquareInch)",
  "Pa (pascal)", "PaSec", "Pint", "Pt", "Qt", "Quart", "Rad", "RefTon", "Sie (siemens)",
  "Sec (second)", "SecSid", "SecondSid", "Sid (Sidereal)", "SidHr", "SidMin", "SidSec", "SidYr",
  "Sq (Square)", "SquareArp", "SquareArpent", "SquareFeet", "SquareFoot", "SquareFrFt",
  "SquareInch", "SquareM", "SquareYd", "Sr(steradian)", "StoneUk", "SurveyChain",
  "SurveyingChain", "SurveyorChain", "Surveyor'sChain", "TonCool", "TonRef", "TropYr", "TroyLb",
  "UAM (UnifiedAtomicMass)", "US USA (Us)", "Uk (United Kingdom)", "UkBu", "UkBus",
  "UkDryBu (UK Dry Bushel)", "UkDryBus", "UkFLoz", "UkGal", "UkPt", "UkQt", "UsBu", "UsBus",
  "UsDryBu (US Dry Bushel)", "UsDryBus", "UsDryPk", "UsDryPt", "UsDryQt", "UsFLoz", "UsFt",
  "UsGal", "UsPt", "UsQt", "V (volt)", "W (watt)", "Wb (weber)", "Wk (week)", "Yd (yard)", "Yr",
  "Year (CalendarYear)", "YearGregorian", "YrGreg", "YearSidereal", "YrSid", "YearTropical",
  "YrTrop ■\n",
};
// clang-format on

static_assert(console::RowsFit(kAbbreviations1) && console::RowsFit(kAbbreviations2) &&
              console::RowsFit(kAbbreviations3) && console::RowsFit(kListHeaders));
static_assert(console::MarkedWidth(kCanCupNote) > 0 && console::MarkedWidth(kUkUsCupNote) > 0);
// A negative width counts as a failure and stops the build. The lambda lets the whole table be
// tested in one constant expression.
static_assert([] {
  for (const ShownAs& s : kShownAs)
    if (console::MarkedWidth(s.shown) < 0) return false;
  return true;
}());

constexpr std::array<std::span<const std::string_view>, 3> kAbbreviationPages = {
    kAbbreviations1, kAbbreviations2, kAbbreviations3};

// Replacements are turned from UTF-8 into screen codes here, while other names go out as the
// catalogue holds them. WriteListItem takes one byte of the result as one column.
std::string Shown(std::string_view name) {
  for (const ShownAs& s : kShownAs)
    if (name == s.name) return base::FromUtf8(s.shown);
  return std::string(name);
}

void StartListPage(console::Screen& screen, int page) {
  screen.SetColour(kYellow);
  screen.Clear();
  screen.WriteLine(kListHeaders[page - 1]);
  screen.LineEnd();
}

// One name of the list: a new row when it would pass column 79, then a
// blank, its first letter bright and the rest in yellow.
void WriteListItem(console::Screen& screen, const std::string& name) {
  // Blank and name together end at column plus length: a name of five letters fits from column 74,
  // ending at 79, and goes to a new row from column 75.
  if (static_cast<int>(name.size()) + screen.Column() > 79) screen.LineEnd();
  screen.Write(" ");
  screen.SetColour(kBrightWhite);
  screen.Write(name.substr(0, 1));
  screen.SetColour(kYellow);
  // substr(1) throws on an empty string, so a name needs at least one character.
  screen.Write(name.substr(1));
}

}  // namespace

bool ShowUnitPages(console::Screen& screen, const catalogue::UnitCatalogue& units,
                   const ListPageBreak& page_break) {
  StartListPage(screen, 1);
  for (int i = 0; i <= units.HighestUnit; ++i) {
    std::string_view name = units.UnitTable[static_cast<std::size_t>(i)].UnitName;
    if (name == kSecondPageStart) {
      screen.LineEnd();
      screen.LineEnd();
      screen.WriteLine(base::FromUtf8(kCanCupNote));
      screen.LineEnd();
      screen.LineEnd();
      // On false the run ends at once, leaving the cursor where the callback put it. On true the
      // name that set off the break becomes the first one on the new page.
      if (!page_break(1)) return false;
      StartListPage(screen, 2);
    } else if (name == kThirdPageStart) {
      // These dots follow whatever name came last on page 2, while those of page 1 belong to
      // Gunter'sChain in kShownAs.
      screen.Write(" ...");
      screen.LineEnd();
      screen.LineEnd();
      if (!page_break(2)) return false;
      StartListPage(screen, 3);
    }
    WriteListItem(screen, Shown(name));
  }
  screen.LineEnd();
  screen.LineEnd();
  screen.WriteLine(base::FromUtf8(kUkUsCupNote));
  for (int i = 0; i < 5; ++i) screen.LineEnd();
  return true;
}

std::vector<std::string_view> AbbreviatedSpellings() {
  std::vector<std::string_view> out;
  for (std::span<const std::string_view> page : kAbbreviationPages)
    for (std::string_view item : page) {
      // Keeps what stands before the explanation: "Ap (Apothecary)" gives "Ap". The parenthesis
      // has to be in the set because "Sr(steradian)" has no blank. An item with none of the three
      // characters stays whole.
      item = item.substr(0, item.find_first_of(" (\n"));
      // The dashes part the money spellings from the rest on the screen and are no spelling
      // themselves.
      if (!item.empty() && item != "-----") out.push_back(item);
    }
  return out;
}

void ShowAbbreviationPage(console::Screen& screen, int n) {
  screen.SetColour(kYellow);
  screen.Clear();
  screen.WriteLine(std::string(78, ' '));
  // The ring's pages 5 to 7 come here as n = 1 to 3; outside that range at() throws
  // std::out_of_range.
  for (std::string_view item : kAbbreviationPages.at(n - 1)) {
    if (item.ends_with('\n')) {
      // The newline is a mark for this loop and is cut off before the text is written.
      screen.WriteLine(base::FromUtf8(item.substr(0, item.size() - 1)));
    } else {
      screen.WriteZoned(base::FromUtf8(item));
    }
  }
  screen.WriteLine(std::string(79, ' '));
}

}  // namespace help
