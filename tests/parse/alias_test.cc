#include "support/keyed_answers.h"
#include "parse/alias.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/scripted_terminal.h"

namespace {

struct Case {
  const char* term;
  const char* ending_in;  // the plural ending taken off before the call
  const char* out;
  const char* ending_out;
  int fixed;
  int money;
  const char* key = "";   // the answer to a question, if one is asked
};

// Flags start cleared; a case expects them as the call leaves them.
// clang-format off
const Case kCases[] = {
  // Nothing to do.
  {"", "", "", "", 0, 0},
  {"XYZ", "s", "XYZ", "s", 0, 0},
  // National words: the first one only, wherever it stands.
  {"BRITISHTHERMALUNIT", "", "BRITISHTHERMALUNIT", "", 0, 0},
  {"BRITISHGALLON", "", "UkGALLON", "", 0, 0},
  {"AMERICANBRITISHGALLON", "", "UsBRITISHGALLON", "", 0, 0},
  {"GALLONAMERICAN", "", "UsGALLON", "", 0, 0},
  {"U.S.GALLON", "", "UsGALLON", "", 0, 0},
  {"U.S.A.GAL", "", "UsGallon", "", 0, 0},
  {"MEANSOLARDAY", "", "MeanSolarDAY", "", 0, 0},
  // Underscores go; a qualifier moves to the front or is spelled out.
  {"KILO_METRE", "s", "KILOMETRE", "s", 0, 0},
  {"US_GAL", "", "UsGallon", "", 0, 0},
  {"GALLONUS", "", "UsGALLON", "", 0, 0},
  {"USGALLON", "", "UsGALLON", "", 0, 0},
  {"AVCALMO", "", "MeanCalendarMonth", "", 0, 0},
  {"HRSID", "", "SiderealHour", "", 0, 0},
  {"SIDHR", "", "SiderealHour", "", 0, 0},
  {"YRTROP", "", "TropicalYear", "", 0, 0},
  {"GREGMO", "", "GregorianMonth", "", 0, 0},
  {"IMPQT", "", "ImperialQuart", "", 0, 0},
  {"CUP", "s", "UsCup", "", 0, 0},
  {"CUNIT", "s", "CUNIT", "s", 0, 0},
  {"CUFT", "s", "CubicFoot", "", 1, 0},
  {"CUBICIN", "", "CubicInch", "", 0, 0},
  {"SQIN", "", "SquareInch", "", 0, 0},
  {"INSQUARE", "", "SquareInch", "", 0, 0},
  {"EMUCAPACITANCE", "", "EmuCAP", "", 0, 0},
  {"EMURESISTANCE", "", "EmuRst", "", 0, 0},
  {"CAPEMU", "", "EmuCAP", "", 0, 0},
  {"RESISTANCEESU", "", "EsuRst", "", 0, 0},
  {"CUREMU", "", "EmuCub", "", 0, 0},
  // Unit-word abbreviations and their exemptions.
  {"DY", "", "Day", "", 0, 0},
  {"DYNE", "", "DYNE", "", 0, 0},
  {"HR", "s", "Hour", "s", 0, 0},
  {"WK", "", "Week", "", 0, 0},
  {"MO", "", "Month", "", 0, 0},
  {"SEC", "", "Second", "", 0, 0},
  {"ARCSEC", "", "ARCSecond", "", 0, 0},
  {"PARSEC", "", "PARSEC", "", 0, 0},
  {"SECTION", "", "SECTION", "", 0, 0},
  {"YR", "", "CalendarYear", "", 0, 0},
  {"YEAR", "", "CalendarYear", "", 0, 0},
  {"HECT", "", "Hectare", "", 0, 0},
  {"LB", "", "Pound", "", 0, 0},
  {"KILOSTILB", "", "KILOSTILB", "", 0, 0},
  {"PT", "", "UsPint", "", 0, 0},
  {"FEETCANDLE", "s", "FootCandle", "s", 0, 0},
  {"FEET", "", "Foot", "", 1, 0},
  {"FT", "s", "Foot", "", 1, 0},
  {"POUNDSPERSQINCH", "", "PSI", "", 0, 0},
  // Fixed spellings and their actions.
  {"GAUSS", "es", "GAUSS", "", 1, 0},
  {"HZ", "s", "Hertz", "", 1, 0},
  {"UAM", "", "UnifiedAtomicMass", "", 1, 0},
  {"UKGAL", "", "UkGallon", "s", 0, 0},
  {"SQUAREARPENT", "s", "SquareArpent", "", 1, 0},
  {"KG", "", "KiloGram", "", 0, 0},
  {"FARADAY12C", "", "Carbon12Faraday", "", 0, 0},
  // A charge is no money.
  {"COUL", "s", "Coulomb", "s", 0, 0},
  {"CO", "", "Coulomb", "", 0, 0},
  // Currency signs and words set MoneyFlag.
  {"$", "", "UsDollar", "", 0, 1},
  {"|", "", "UsCent", "s", 0, 1},
  {"US$", "", "UsDollar", "", 0, 1},
  {"$CAN", "", "CanDollar", "", 0, 1},
  {"$SUS", "", "UsDollar", "s", 0, 1},
  {"|SCAN", "", "CanCent", "s", 0, 1},
  {"CENTCAN", "", "CanCent", "", 0, 1},
  {"CENT", "s", "UsCent", "s", 0, 1},
  {"DOLLARUS", "", "UsDollar", "", 0, 1},
  {"OtherCurrency", "s", "OtherCurrency", "", 0, 1},
  // Catalogue names that the rules would lose keep their unit.
  {"HEC", "", "Hectare", "", 0, 0},
  {"HECTARE", "s", "Hectare", "s", 0, 0},
  {"GRAIN", "", "Grain", "", 0, 0},
  {"TROYGRAIN", "", "TroyGrain", "", 0, 0},
  {"CURIE", "", "Curie", "", 0, 0},
  {"MOLE", "s", "Mole", "s", 0, 0},
  // PINT and QUART are the alias table's, not the catalogue rows of the
  // same names (which CANPINT and CANQUART reach).
  {"PINT", "", "UsPint", "", 0, 0},
  {"QUART", "", "UsQuart", "", 0, 0},
  // National words are read first.
  {"CANADA_GALLON", "", "CanGALLON", "", 0, 0},
  {"CANADAPINT", "", "CanPINT", "", 0, 0},
  // What the rules give behind prefixes is left for the parse to peel.
  {"KILOGRAIN", "", "KILOGRAInch", "", 0, 0},
  {"HECTOMETRE", "", "HectareOMETRE", "", 0, 0},
  // What the rules already resolve keeps its form and flags.
  {"FOOT", "s", "Foot", "", 1, 0},
  {"KILOFOOT", "", "KILOFoot", "", 1, 0},
  {"CENTCAN", "s", "CanCent", "s", 0, 1},
  // Spellings of the help pages that the rules misroute.
  {"MIN", "s", "Minute", "s", 0, 0},
  {"MINSID", "", "SiderealMinute", "", 0, 0},
  {"SIDMIN", "", "SiderealMinute", "", 0, 0},
  {"ARCMIN", "", "ArcMinute", "", 0, 0},
  {"MOL", "", "Mole", "", 0, 0},
  {"PA", "s", "Pascal", "s", 0, 0},
  {"LBF", "", "PoundForce", "", 0, 0},
  {"IMPGAL", "", "ImperialGallon", "", 0, 0},
  {"CHAINGUNTER", "", "Gunter'sChain", "", 0, 0},
  {"CHAINRAMDEN", "", "Ramden'sChain", "", 0, 0},
  {"FEETUS", "", "UsSurveyFoot", "", 1, 0},
  {"FOOTUS", "", "UsSurveyFoot", "", 1, 0},
  {"FTUS", "", "UsSurveyFoot", "", 1, 0},
  {"USFT", "", "UsSurveyFoot", "", 1, 0},
  {"FRSQFT", "", "SquareFrenchFoot", "", 1, 0},
  {"FRSQFEET", "", "SquareFrenchFoot", "", 1, 0},
  {"SQUAREFRFT", "", "SquareFrenchFoot", "", 1, 0},
  {"APGR", "", "Grain", "", 0, 0},
  {"AUS", "", "AstronomicalUnit", "s", 0, 0},
  {"AUSy", "", "AstronomicalUnit", "s", 0, 0},
  {"BTUS", "", "BritishThermalUnit", "s", 0, 0},
  {"CENTSCAN", "", "CanCent", "s", 0, 1},
  {"DOLLARSCAN", "", "CanDollar", "s", 0, 1},
  {"SHR", "", "SiderealHour", "", 0, 0},
  {"SMIN", "", "SiderealMinute", "", 0, 0},
  {"SSEC", "", "SiderealSecond", "", 0, 0},
  {"BU", "s", "UkBushel", "", 0, 0, "k"},
  {"BUS", "", "UsBushel", "s", 0, 0, "\r"},
  // The questions leave the ending and the flags alone.
  {"FARADAY", "s", "ChemicalFaraday", "s", 0, 0, "c"},
  {"bushel", "", "UsDryBushel", "", 0, 0, "D"},
  {"CHAIN", "s", "Ramden'sChain", "s", 0, 0, "r"},
  // Bad input comes back for the parse to refuse.
  {"US", "", "Us", "", 0, 0},
  {"SQ", "", "Square", "", 0, 0},
  {"CU", "", "Cubic", "", 0, 0},
  {"SID", "", "Sidereal", "", 0, 0},
  {"$$", "", "$$", "", 0, 0},
  {"$|", "", "$|", "", 0, 0},
};
// clang-format on

TEST(ResolveUnitAlias, RewritesTermsAndSetsTheirFlags) {
  for (const Case& t : kCases) {
    testing_parse::KeyedAnswers keys(t.key);
    parse::Conversion c;
    c.texts.PluralEnding = t.ending_in;
    std::string term = t.term;
    parse::ResolveUnitAlias(term, c, keys);
    EXPECT_EQ(term, t.out) << t.term;
    EXPECT_EQ(c.texts.PluralEnding, t.ending_out) << t.term;
    EXPECT_EQ(c.PluralFixed, t.fixed) << t.term;
    EXPECT_EQ(c.MoneyFlag, t.money) << t.term;
    EXPECT_TRUE(keys.Empty()) << t.term << ": the question's key was not read";
  }
}

TEST(ResolveUnitAlias, FlagsAreOnlyEverSet) {
  testing_parse::KeyedAnswers keys;
  parse::Conversion c;
  c.PluralFixed = true;
  c.MoneyFlag = true;
  std::string term = "METRE";
  parse::ResolveUnitAlias(term, c, keys);
  EXPECT_TRUE(c.PluralFixed);
  EXPECT_TRUE(c.MoneyFlag);
}

TEST(ResolveUnitAlias, ALongTermIsNoTrouble) {
  testing_parse::KeyedAnswers keys;
  parse::Conversion c;
  for (std::string term : {std::string(255, 'A'), std::string(255, '|'), std::string(120, 'K') + "FEET",
                           "KILO" + std::string(250, 'S')}) {
    std::string before = term;
    parse::ResolveUnitAlias(term, c, keys);
    EXPECT_LE(term.size(), before.size() + 8) << before;
  }
}

}  // namespace
