#pragma once
// The rule tables of alias resolution, as data: the rows, in the order the
// rules walk them, and the types they are written in. Inline here rather
// than in a .cc, so that alias.cc builds its indexes of them at compile
// time.
#include <cstddef>
#include <string_view>

namespace parse::alias_detail {

// How a row's text is tested against the term's capitals.
enum class Test { kBegins, kEnds, kWhole };

// ---------------------------------------------------------------------------
// National words: the first one found, scanning from the front, is replaced.

struct NationalWord {
  std::string_view word;
  const char* short_form;  // nullptr: the word is kept and the scan stops
};

inline constexpr NationalWord kNationalWords[] = {
    {"AMERICAN", "Us"},
    {"BRITISHTHERMALUNIT", nullptr},
    {"BRITISH", "Uk"},
    {"CANADIAN", "Can"},
    {"CANADA", "Can"},
    {"ENGLISH", "Uk"},
    {"UNITEDKINGDOM", "Uk"},
    {"UNITEDSTATES", "Us"},
    {"USA", "Us"},
    {"U.S.A.", "Us"},
    {"U.S.A", "Us"},
    {"U.S.", "Us"},
    {"U.S", "Us"},
    {"STATES", "Us"},
    {"SOLAR", "Solar"},
};

// ---------------------------------------------------------------------------
// Qualifiers: a begins test replaces the letters, an ends test moves the
// qualifier to the front (GALLONUS becomes UsGALLON). The first that holds
// is the only one applied.

struct Qualifier {
  Test test;
  std::string_view text;
  std::string_view word;
};

inline constexpr Qualifier kMeanCanCubic[] = {
    {Test::kBegins, "AVERAGE", "Mean"}, {Test::kBegins, "AV", "Mean"},
    {Test::kEnds, "AV", "Mean"},        {Test::kEnds, "AVERAGE", "Mean"},
    {Test::kBegins, "MEAN", "Mean"},    {Test::kEnds, "MEAN", "Mean"},
    {Test::kBegins, "CAN", "Can"},      {Test::kEnds, "CAN", "Can"},
    {Test::kBegins, "CUBIC", "Cubic"},  {Test::kBegins, "CUBE", "Cubic"},
    {Test::kEnds, "CUBE", "Cubic"},     {Test::kEnds, "CUBED", "Cubic"},
    {Test::kEnds, "CUBIC", "Cubic"},
};

inline constexpr Qualifier kGregorianToUs[] = {
    {Test::kBegins, "GREGORIAN", "Gregorian"}, {Test::kBegins, "GREG", "Gregorian"},
    {Test::kEnds, "GREG", "Gregorian"},        {Test::kEnds, "GREGORIAN", "Gregorian"},
    {Test::kBegins, "IMPERIAL", "Imperial"},   {Test::kEnds, "IMPERIAL", "Imperial"},
    {Test::kBegins, "IMP", "Imperial"},        {Test::kEnds, "IMP", "Imperial"},
    {Test::kBegins, "SIDEREAL", "Sidereal"},   {Test::kBegins, "SID", "Sidereal"},
    {Test::kEnds, "SID", "Sidereal"},          {Test::kEnds, "SIDEREAL", "Sidereal"},
    {Test::kBegins, "SQUARE", "Square"},       {Test::kEnds, "SQ", "Square"},
    {Test::kEnds, "SQUARE", "Square"},         {Test::kBegins, "TROPICAL", "Tropical"},
    {Test::kBegins, "TROP", "Tropical"},       {Test::kEnds, "TROP", "Tropical"},
    {Test::kEnds, "TROPICAL", "Tropical"},     {Test::kBegins, "UK", "Uk"},
    {Test::kEnds, "UK", "Uk"},                 {Test::kBegins, "US", "Us"},
    {Test::kEnds, "US", "Us"},
};

// ---------------------------------------------------------------------------
// Unit-word abbreviations: replaced in place at the front or the end. Rows
// are walked in order; a row linked kOrElse is tried only when the row
// before it in its chain did not apply.

enum class Link { kStep, kThen, kOrElse };
enum class After { kGoOn, kEndStep, kEndRoutine };
using Guard = bool (*)(std::string_view upper);

struct Abbreviation {
  Link link;
  Test test;
  std::string_view text;
  std::string_view becomes;  // empty: the term is kept
  Guard guard = nullptr;     // must hold for the row to apply
  After after = After::kGoOn;
  bool foot = false;         // the foot's fixed plural: ending cleared, PluralFixed set
  std::size_t drop = 0;      // front characters replaced, when not those tested
};

// The rows' guards, beside the rows that name them.
inline bool NotDyne(std::string_view u) { return !u.starts_with("DYN"); }
inline bool NotChain(std::string_view u) { return !u.ends_with("CHAIN"); }
inline bool NotParsec(std::string_view u) { return u != "PARSEC" && u != "PARSECS"; }
inline bool NotParsecNorSection(std::string_view u) {
  return NotParsec(u) && u != "SECTION" && u != "SECTIONS";
}
inline bool NotSquare(std::string_view u) { return !u.starts_with("SQUARE"); }

using enum Link;
using enum After;
inline constexpr Test kB = Test::kBegins, kE = Test::kEnds, kW = Test::kWhole;

// clang-format off
inline constexpr Abbreviation kAbbreviations[] = {
  // Day; DYNE is no day.
  {kStep,   kB, "DAY", "Day", nullptr, kEndStep},
  {kThen,   kB, "DYS", "Day"},
  {kOrElse, kB, "DY",  "Day", NotDyne},
  {kThen,   kE, "DY",  "Day"},
  {kThen,   kE, "DYS", "Day"},
  // Foot-candle, in its misspellings too.
  {kStep,   kW, "FOOTCANDEL", "FootCandle", nullptr, kEndRoutine},
  {kThen,   kW, "FEETCANDEL", "FootCandle", nullptr, kEndRoutine},
  {kThen,   kW, "FEETCANDLE", "FootCandle", nullptr, kEndRoutine},
  {kThen,   kW, "FTCANDEL",   "FootCandle", nullptr, kEndRoutine},
  {kThen,   kW, "FTCANDLE",   "FootCandle", nullptr, kEndRoutine},
  // Foot.
  {kStep,   kE, "FEET", "Foot", nullptr, kGoOn, true},
  {kThen,   kE, "FOOT", "Foot", nullptr, kGoOn, true},
  {kThen,   kE, "FT",   "Foot", nullptr, kGoOn, true},
  // Hectare (HECT and the bare HEC too) and hour.
  {kStep,   kB, "HEC",   "Hectare", nullptr, kEndStep, false, 4},
  {kThen,   kB, "HOUR",  "Hour",    nullptr, kEndStep},
  {kThen,   kB, "HRS",   "Hour"},
  {kOrElse, kB, "HR",    "Hour"},
  {kThen,   kE, "HR",    "Hour"},
  {kThen,   kE, "HRS",   "Hour"},
  {kThen,   kE, "HOURS", "Hour"},
  // Inch, but not the end of CHAIN.
  {kStep,   kE, "IN", "Inch", NotChain},
  // Stilb: its LB is no pound.
  {kStep,   kE, "STILB", "", nullptr, kEndRoutine},
  // Pound.
  {kStep,   kE, "LB", "Pound"},
  {kThen,   kB, "LB", "Pound"},
  // Minute.
  {kStep,   kE, "MIN",     "Minute"},
  {kThen,   kE, "MINS",    "Minute"},
  {kThen,   kE, "MINUTES", "Minute"},
  {kThen,   kB, "MINUTE",  "Minute"},
  {kOrElse, kB, "MINS",    "Minute"},
  {kOrElse, kB, "MIN",     "Minute"},
  // Month.
  {kStep,   kE, "MO",     "Month"},
  {kThen,   kE, "MOS",    "Month"},
  {kThen,   kE, "MONTHS", "Month"},
  {kThen,   kB, "MONTH",  "Month"},
  {kOrElse, kB, "MOS",    "Month"},
  {kOrElse, kB, "MO",     "Month"},
  // Second; the parsec and the section keep their SEC.
  {kStep,   kE, "SEC",     "Second", NotParsec},
  {kThen,   kE, "SECS",    "Second", NotParsec},
  {kThen,   kE, "SECONDS", "Second", NotParsec},
  {kThen,   kB, "SECOND",  "Second", NotParsecNorSection},
  {kOrElse, kB, "SECS",    "Second", NotParsecNorSection},
  {kOrElse, kB, "SEC",     "Second", NotParsecNorSection},
  // Week.
  {kStep,   kE, "WK",    "Week"},
  {kThen,   kE, "WKS",   "Week"},
  {kThen,   kE, "WEEKS", "Week"},
  {kThen,   kB, "WEEK",  "Week"},
  {kOrElse, kB, "WKS",   "Week"},
  {kOrElse, kB, "WK",    "Week"},
  // Year.
  {kStep,   kE, "YR",    "Year"},
  {kThen,   kE, "YRS",   "Year"},
  {kThen,   kE, "YEARS", "Year"},
  {kThen,   kB, "YEAR",  "Year"},
  {kOrElse, kB, "YRS",   "Year"},
  {kOrElse, kB, "YR",    "Year"},
  // Quart, peck and pint.
  {kStep,   kE, "QT", "Quart"},
  {kThen,   kE, "PK", "Peck"},
  {kThen,   kE, "PT", "Pint"},
  // Square.
  {kStep,   kB, "SQ", "Square", NotSquare},
};
// clang-format on

// ---------------------------------------------------------------------------
// Fixed alternative spellings: the whole term, or its beginning where the
// test says so, gives the target (empty: the term is kept).

enum class Plural { kKeep, kClear, kS };

struct Alias {
  std::string_view spelling;
  std::string_view target;
  Plural plural = Plural::kKeep;
  bool fixed = false;  // sets PluralFixed
  bool money = false;  // sets MoneyFlag
  Test test = Test::kWhole;
};

inline constexpr Plural kKeep = Plural::kKeep, kClear = Plural::kClear, kS = Plural::kS;

// clang-format off
inline constexpr Alias kUnitAliasTable[] = {
  // Currencies; | stands for the cent sign.
  {"$", "UsDollar", kKeep, false, true}, {"US$", "UsDollar", kKeep, false, true},
  {"USDOLLAR", "UsDollar", kKeep, false, true},
  {"US$S", "UsDollar", kS, false, true}, {"USDOLLARS", "UsDollar", kS, false, true},
  {"CAN$", "CanDollar", kKeep, false, true}, {"CANDOLLAR", "CanDollar", kKeep, false, true},
  {"CAN$S", "CanDollar", kS, false, true},
  {"CENT", "UsCent", kKeep, false, true}, {"USCENT", "UsCent", kKeep, false, true},
  {"US|", "UsCent", kKeep, false, true},
  {"|", "UsCent", kS, false, true}, {"|USS", "UsCent", kS, false, true},
  {"USCENTS", "UsCent", kS, false, true}, {"US|S", "UsCent", kS, false, true},
  {"CANCENT", "CanCent", kKeep, false, true}, {"CAN|", "CanCent", kKeep, false, true},
  {"CAN|S", "CanCent", kS, false, true},
  {"OTHERCURRENC", "OtherCurrency", kClear, false, true, Test::kBegins},
  // Everything else, by target.
  {"AMP", "Ampere"},
  {"DRACHM", "APdrachm"},
  {"APGR", "APgrain"},
  {"AU", "AstronomicalUnit"},
  {"ATM", "Atmosphere"},
  {"BQ", "Becquerel"},
  {"BDFOOT", "BoardFoot", kClear, true}, {"BOARDFOOT", "BoardFoot", kClear, true},
  {"BRDFOOT", "BoardFoot", kClear, true},
  {"BTU", "BritishThermalUnit"},
  {"BU", "Bushel", kClear},
  {"YEAR", "CalendarYear"},
  {"CAL", "Calorie"},
  {"CD", "Candela"},
  {"CANFLOZ", "CanFluidOunce"},
  {"CANGAL", "CanGallon"},
  {"HOSPTABLESPOON", "CanHospitalTablespoon"}, {"HOSPITALTABLESPOON", "CanHospitalTablespoon"},
  {"HOSPTEASPOON", "CanHospitalTeaspoon"}, {"HOSPITALTEASPOON", "CanHospitalTeaspoon"},
  {"CHOPINE", "CanPint"},
  {"CANQUART", "CanQuart"},
  {"12CARBONFARADAY", "Carbon12Faraday"}, {"12CFARADAY", "Carbon12Faraday"},
  {"12FARADAY", "Carbon12Faraday"}, {"FARADAY12", "Carbon12Faraday"},
  {"FARADAY12C", "Carbon12Faraday"}, {"FARADAY12CARBON", "Carbon12Faraday"},
  {"FARADAYCHEM", "ChemicalFaraday"}, {"FARADAYCHEMICAL", "ChemicalFaraday"},
  // A charge is no money: the coulomb's short forms leave MoneyFlag alone,
  // as the full name does.
  {"CO", "Coulomb"}, {"COU", "Coulomb"}, {"COUL", "Coulomb"},
  {"CUBICCENTIM", "CubicCentiMetre", kClear},
  {"CUBICFOOT", "CubicFoot", kClear, true},
  {"CUBICM", "CubicMetre", kClear},
  {"CUBICYD", "CubicYard", kClear},
  {"FOOT", "Foot", kClear, true},
  {"FOOTFR", "FrenchFoot", kClear, true}, {"FRFOOT", "FrenchFoot", kClear, true},
  {"FTFR", "FrenchFoot", kClear, true}, {"FTFRENCH", "FrenchFoot", kClear, true},
  {"FRPERCH", "FrenchLinearPerch"},
  {"FUR", "Furlong"},
  {"G", "Gram"},
  {"GY", "Gray"},
  {"SURVEYCHAIN", "Gunter'sChain"}, {"SURVEYINGCHAIN", "Gunter'sChain"},
  {"SURVEYOR'SCHAIN", "Gunter'sChain"}, {"SURVEYORCHAIN", "Gunter'sChain"},
  {"H", "Henry"},
  {"HZ", "Hertz", kClear, true},
  {"J", "Joule"},
  {"KG", "KiloGram"},  // found as the prefix Kilo with Gram
  {"KGF", "KilogramForce"},
  {"LTYEAR", "LightYear"}, {"LYEAR", "LightYear"},
  {"L", "Litre"}, {"LITER", "Litre"},
  {"LT", "LongTon"},
  {"LM", "Lumen"},
  {"LX", "Lux", kClear, true},
  {"GAMMAMAGNETIC", "MagneticGamma"},
  {"GAMMAMASS", "MassGamma"},
  {"MEANCALMONTH", "MeanCalendarMonth"},
  {"M", "Metre"}, {"METER", "Metre"},
  {"MI", "Mile"},
  {"MILLENNIA", "Millennium"},
  {"ML", "MilliLitre"},  // found as the prefix Milli with Litre
  {"NE", "Newton"},
  {"OZ", "Ounce"},
  {"OZFO", "OunceForce"},
  {"PASECOND", "PascalSecond"},
  {"FARADAYPHY", "PhysicalFaraday"}, {"FARADAYPHYSICAL", "PhysicalFaraday"},
  {"POUNDPERSQ", "PSI", kKeep, false, false, Test::kBegins},
  {"POUNDSPERSQ", "PSI", kKeep, false, false, Test::kBegins},
  {"RAD", "Radian"},
  {"ENGINEER'SCHAIN", "Ramden'sChain"}, {"ENGINEERCHAIN", "Ramden'sChain"},
  {"ENGINEERINGCHAIN", "Ramden'sChain"},
  {"COOLTON", "RefrigerationTon"}, {"REFTON", "RefrigerationTon"},
  {"TONCOOL", "RefrigerationTon"}, {"TONREF", "RefrigerationTon"},
  {"SYEAR", "SiderealYear"},
  {"SIE", "Siemens", kClear, true},
  {"SQUAREARP", "SquareArpent", kClear}, {"SQUAREARPENT", "SquareArpent", kClear, true},
  {"SQUAREFOOT", "SquareFoot", kClear, true},
  {"FRSQARPENT", "SquareFrenchArpent"},
  {"FRSQPERCH", "SquareFrenchPerch"},
  {"SQUAREM", "SquareMetre", kClear},
  {"SQUAREMI", "SquareMile", kClear},
  {"SQUAREYD", "SquareYard", kClear},
  {"SR", "Steradian"},
  {"REGISTERTON", "TonRegister"},
  {"UKBU", "UkBushel", kClear}, {"UKBUS", "UkBushel", kS},
  {"UKDRYBU", "UkDryBushel", kClear}, {"UKDRYBUS", "UkDryBushel", kS},
  {"UKFLOZ", "UkFluidOunce", kS}, {"UKFLUIDOZ", "UkFluidOunce", kS},
  {"UKGAL", "UkGallon", kS},
  {"UKPINT", "UkPint", kS},
  {"UKQUART", "UkQuart", kS},
  {"UAM", "UnifiedAtomicMass", kKeep, true},
  {"USBU", "UsBushel", kClear}, {"USBUS", "UsBushel", kS},
  {"CUP", "UsCup", kClear},
  {"USDRYBU", "UsDryBushel", kClear}, {"USDRYBUS", "UsDryBushel", kS},
  {"USPECK", "UsDryPeck"},
  {"USDRYPINT", "UsDryPint"},
  {"USDRYQUART", "UsDryQuart"},
  {"FLOZ", "UsFluidOunce"}, {"FLUIDOZ", "UsFluidOunce"}, {"USFLOZ", "UsFluidOunce"},
  {"GAL", "UsGallon"}, {"USGAL", "UsGallon"},
  {"PINT", "UsPint"},
  {"QUART", "UsQuart"},
  {"ACREUSSURVEY", "UsSurveyAcre"},
  {"ACREFOOTUSSURVEY", "UsSurveyAcreFoot", kClear, true},
  {"FEETUSSURVEY", "UsSurveyFoot", kClear, true}, {"FOOTUSSURVEY", "UsSurveyFoot", kClear, true},
  {"FTUSSURVEY", "UsSurveyFoot", kClear, true},
  {"TEASPOON", "UsTeaspoon"},
  {"V", "Volt"},
  {"W", "Watt"},
  {"WB", "Weber"},
  {"YD", "Yard"},
  {"GAUSS", "", kClear, true},
};

// Whole terms that the rules above turn into no unit or into the wrong one:
// catalogue names, and spellings the abbreviation help pages list. Looked
// up before the rules run. A target in capitals is an ambiguous name,
// settled by its question. A test derives from the rules themselves which
// catalogue names belong here.
inline constexpr Alias kMendedSpellings[] = {
  // Catalogue names.
  {"CURIE", "Curie"},                 // else CubicRIE
  {"GRAIN", "Grain"}, {"TROYGRAIN", "TroyGrain"},  // else ...GRAInch
  {"HECTARE", "Hectare"},             // else HectareARE
  {"MOLE", "Mole"},                   // else MonthLE
  // Listed spellings.
  {"MIN", "Minute"},                  // else MInch, then a henry behind prefixes
  {"ARCMIN", "ArcMinute"},
  {"MINSID", "SiderealMinute"}, {"SIDMIN", "SiderealMinute"},
  {"SMIN", "SiderealMinute"}, {"SHR", "SiderealHour"}, {"SSEC", "SiderealSecond"},
  {"MOL", "Mole"},                    // else MonthL
  {"PA", "Pascal"},                   // PAS arrives as PA with its plural s
  {"LBF", "PoundForce"},
  {"IMPGAL", "ImperialGallon"},
  {"CHAINGUNTER", "Gunter'sChain"}, {"CHAINRAMDEN", "Ramden'sChain"},
  {"FEETUS", "UsSurveyFoot", kClear, true}, {"FOOTUS", "UsSurveyFoot", kClear, true},
  {"FTUS", "UsSurveyFoot", kClear, true}, {"USFT", "UsSurveyFoot", kClear, true},
  {"FRSQFT", "SquareFrenchFoot", kClear, true}, {"FRSQFEET", "SquareFrenchFoot", kClear, true},
  {"SQUAREFRFT", "SquareFrenchFoot", kClear, true},
  {"APGR", "Grain"},                  // no apothecaries' grain: the grains are equal
  {"AUS", "AstronomicalUnit", kS}, {"AUSY", "AstronomicalUnit", kS},  // AUSIES
  {"BTUS", "BritishThermalUnit", kS},
  {"BU", "BUSHEL", kClear}, {"BUS", "BUSHEL", kS},  // there is no plain bushel
  {"CENTSCAN", "CanCent", kS, false, true},          // else a US cent behind prefixes
  {"DOLLARSCAN", "CanDollar", kS, false, true},
};
// clang-format on

}  // namespace parse::alias_detail
