#include "parse/alias.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalogue/name_index.h"
#include "base/text_case.h"
#include "base/fixed_names.h"
#include "parse/prefix.h"
#include "parse/question.h"

namespace parse {
namespace {

using base::UpperCase;

// One term on its way through the rules, with what the rules may set. The
// capitals the tests read are kept beside the text, renewed by Changed.
struct Term {
  Term(std::string_view text, std::string_view plural_ending, int plural_fixed, int money_flag)
      : text(text), PluralEnding(plural_ending), PluralFixed(plural_fixed), MoneyFlag(money_flag),
        typed_size(text.size() - std::count(text.begin(), text.end(), '_')) {
    Changed();
  }
  void Changed() {
    upper.assign(text);
    for (char& c : upper) c = base::UpperCase(c);
  }

  // A national word or qualifier the rules wrote in, whose letters are never
  // to be read as prefixes: `at` is where it stands in the text, `typed_at`
  // where the letters it was made from began in the term as typed (without
  // underscores).
  void Qualified(std::size_t at, std::size_t typed_at) {
    qualifier_at = std::min(qualifier_at, at);
    qualifier_typed_at = std::min(qualifier_typed_at, typed_at);
  }

  std::string text;
  std::string PluralEnding;
  int PluralFixed = 0;
  int MoneyFlag = 0;
  std::string upper;
  std::size_t qualifier_at = std::string::npos;
  std::size_t qualifier_typed_at = std::string::npos;
  std::size_t typed_size;
};

enum class Test { kBegins, kEnds, kWhole };

// The texts are short: compared here, letter by letter, rather than
// through a library call.
constexpr bool SameText(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Most rows fail on their first or last letter: that is looked at before
// the rest is compared.
constexpr bool Holds(Test test, std::string_view upper, std::string_view text) {
  if (upper.size() < text.size()) return false;
  if (text.empty()) return test != Test::kWhole || upper.empty();
  switch (test) {
    case Test::kBegins:
      return upper[0] == text[0] && SameText(upper.data(), text.data(), text.size());
    case Test::kEnds:
      return upper.back() == text.back() &&
             SameText(upper.data() + upper.size() - text.size(), text.data(), text.size());
    case Test::kWhole:
      return upper.size() == text.size() && upper[0] == text[0] &&
             SameText(upper.data(), text.data(), text.size());
  }
  return false;
}

// Rows of a rule table, as bits: the tables are short.
struct RowSet {
  static constexpr int kMost = 128;
  uint64_t bits[2] = {0, 0};

  constexpr void Add(int r) { bits[r / 64] |= uint64_t{1} << (r % 64); }
  constexpr RowSet operator|(const RowSet& o) const { return {{bits[0] | o.bits[0], bits[1] | o.bits[1]}}; }
  // The first row, or kMost when there is none.
  constexpr int First() const {
    if (bits[0]) return std::countr_zero(bits[0]);
    if (bits[1]) return 64 + std::countr_zero(bits[1]);
    return kMost;
  }
  // Leaves the rows after r.
  constexpr void DropThrough(int r) {
    if (r >= 63) {
      bits[0] = 0;
      bits[1] &= r >= 127 ? 0 : ~uint64_t{0} << (r - 63);
    } else {
      bits[0] &= ~uint64_t{0} << (r + 1);
    }
  }
};

// The rows of a table that a term's letters allow. A begins or whole test
// holds only for a term with the row's first letter, an ends test only for
// one with its last letter, so a walk visits few rows, still in table order.
class LetterIndex {
 public:
  template <class Row>
  explicit LetterIndex(std::span<const Row> rows) {
    if (rows.size() > RowSet::kMost) throw std::logic_error("rule table too long for its index");
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      std::string_view text = rows[i].text;
      if (text.empty())  // holds whatever the letters
        any_.Add(i);
      else if (rows[i].test == Test::kEnds)
        by_last_[static_cast<uint8_t>(text.back())].Add(i);
      else
        by_first_[static_cast<uint8_t>(text[0])].Add(i);
    }
  }

  // The rows after `after` (-1 for all) that may hold for these capitals.
  RowSet Candidates(std::string_view upper, int after = -1) const {
    RowSet rows = any_;
    if (!upper.empty())
      rows = rows | by_first_[static_cast<uint8_t>(upper[0])] |
             by_last_[static_cast<uint8_t>(upper.back())];
    if (after >= 0) rows.DropThrough(after);
    return rows;
  }

 private:
  RowSet any_;
  std::array<RowSet, 256> by_first_, by_last_;
};

// ---------------------------------------------------------------------------
// National words: the first one found, scanning from the front, is replaced.

struct NationalWord {
  std::string_view word;
  const char* short_form;  // nullptr: the word is kept and the scan stops
};

constexpr NationalWord kNationalWords[] = {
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

// The words by their first letter, in table order.
constexpr std::array<RowSet, 256> kNationalByLetter = [] {
  std::array<RowSet, 256> by_letter{};
  for (std::size_t i = 0; i < std::size(kNationalWords); ++i)
    by_letter[static_cast<uint8_t>(kNationalWords[i].word[0])].Add(static_cast<int>(i));
  return by_letter;
}();

// By a word's first letter, its second letters (codes 32 to 95, a bit
// each): most places in a term begin no word, and these two letters say so.
constexpr std::array<uint64_t, 256> kNationalSecondLetters = [] {
  std::array<uint64_t, 256> second{};
  for (const NationalWord& w : kNationalWords)
    second[static_cast<uint8_t>(w.word[0])] |= uint64_t{1} << (static_cast<uint8_t>(w.word[1]) - 32);
  return second;
}();

void ReplaceNationalWord(Term& t) {
  const std::string& upper = t.upper;
  for (std::size_t pos = 0; pos + 1 < upper.size(); ++pos) {
    const unsigned second = static_cast<uint8_t>(upper[pos + 1]) - 32u;
    if (second >= 64 || (kNationalSecondLetters[static_cast<uint8_t>(upper[pos])] >> second & 1) == 0)
      continue;
    RowSet words = kNationalByLetter[static_cast<uint8_t>(upper[pos])];
    for (int r = words.First(); r < RowSet::kMost; words.DropThrough(r), r = words.First())
      if (const NationalWord& w = kNationalWords[r]; upper.compare(pos, w.word.size(), w.word) == 0) {
        if (w.short_form) {
          t.text.replace(pos, w.word.size(), w.short_form);
          t.Changed();
          t.Qualified(pos, pos - std::count(t.text.begin(), t.text.begin() + pos, '_'));
        }
        return;
      }
  }
}

void RemoveUnderscores(Term& t) {
  if (t.text.find('_') == std::string::npos) return;
  std::erase(t.text, '_');
  t.Changed();
}

// ---------------------------------------------------------------------------
// Qualifiers: a begins test replaces the letters, an ends test moves the
// qualifier to the front (GALLONUS becomes UsGALLON). The first that holds
// is the only one applied.

struct Qualifier {
  Test test;
  std::string_view text;
  std::string_view word;
};

constexpr Qualifier kMeanCanCubic[] = {
    {Test::kBegins, "AVERAGE", "Mean"}, {Test::kBegins, "AV", "Mean"},
    {Test::kEnds, "AV", "Mean"},        {Test::kEnds, "AVERAGE", "Mean"},
    {Test::kBegins, "MEAN", "Mean"},    {Test::kEnds, "MEAN", "Mean"},
    {Test::kBegins, "CAN", "Can"},      {Test::kEnds, "CAN", "Can"},
    {Test::kBegins, "CUBIC", "Cubic"},  {Test::kBegins, "CUBE", "Cubic"},
    {Test::kEnds, "CUBE", "Cubic"},     {Test::kEnds, "CUBED", "Cubic"},
    {Test::kEnds, "CUBIC", "Cubic"},
};

constexpr Qualifier kGregorianToUs[] = {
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

bool ApplyQualifier(Term& t, std::span<const Qualifier> rules, const LetterIndex& index) {
  RowSet rows = index.Candidates(t.upper);
  for (int r = rows.First(); r < RowSet::kMost; rows.DropThrough(r), r = rows.First()) {
    const Qualifier& q = rules[r];
    if (!Holds(q.test, t.upper, q.text)) continue;
    std::size_t typed_at = 0;
    if (q.test == Test::kBegins) {
      t.text.replace(0, q.text.size(), q.word);
    } else {
      t.text.resize(t.text.size() - q.text.size());
      t.text.insert(0, q.word);
      typed_at = t.typed_size >= q.text.size() ? t.typed_size - q.text.size() : 0;
    }
    t.Changed();
    t.Qualified(0, typed_at);
    return true;
  }
  return false;
}

// CU for cubic, but the cup and a spelled-out CUBIC keep their letters.
// Unlike the other qualifiers it lets the electromagnetic forms run after it.
void CubicAbbreviation(Term& t) {
  const std::string& upper = t.upper;
  if (upper.starts_with("CU") && !upper.starts_with("CUBIC") && !upper.starts_with("CUP")) {
    t.text.replace(0, 2, "Cubic");
    t.Changed();
    t.Qualified(0, 0);
  }
}

// EMUCAPACITANCE and CAPEMU both name EmuCap: three letters of the kind
// follow the family's word; RES is the one kind spelled differently.
bool ElectromagneticForm(Term& t, std::string_view family, std::string_view word) {
  const std::string& upper = t.upper;
  // Neither beginning with the family's first letter nor ending with its
  // last, a term is none of its forms: most terms stop here.
  if (upper.size() < family.size() ||
      (upper[0] != family[0] && upper.back() != family.back()))
    return false;
  std::string kind;
  std::size_t typed_at = 0;
  if (upper.starts_with(family) && upper.size() > 3) {
    kind = upper.compare(3, 3, "RES") == 0 ? "Rst" : t.text.substr(3, 3);
  } else if (upper.ends_with(family)) {
    kind = upper.starts_with("RES") ? "Rst" : t.text.substr(0, 3);
    typed_at = t.typed_size >= family.size() ? t.typed_size - family.size() : 0;
  } else {
    return false;
  }
  t.text.assign(word);
  t.text += kind;
  t.Changed();
  t.Qualified(0, typed_at);
  return true;
}

// Returns false when an electromagnetic form has ended the routine.
bool RewriteQualifiers(Term& t) {
  static const LetterIndex mean_can_cubic{std::span<const Qualifier>(kMeanCanCubic)};
  static const LetterIndex gregorian_to_us{std::span<const Qualifier>(kGregorianToUs)};
  if (ApplyQualifier(t, kMeanCanCubic, mean_can_cubic)) return true;
  if (t.upper == "CUNIT") return true;
  CubicAbbreviation(t);
  // Both families begin with E and end with U: other terms are neither.
  const bool electromagnetic = !t.upper.empty() && (t.upper[0] == 'E' || t.upper.back() == 'U');
  if (electromagnetic &&
      (ElectromagneticForm(t, "EMU", "Emu") || ElectromagneticForm(t, "ESU", "Esu")))
    return false;
  ApplyQualifier(t, kGregorianToUs, gregorian_to_us);
  return true;
}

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

bool NotDyne(std::string_view u) { return !u.starts_with("DYN"); }
bool NotChain(std::string_view u) { return !u.ends_with("CHAIN"); }
bool NotParsec(std::string_view u) { return u != "PARSEC" && u != "PARSECS"; }
bool NotParsecNorSection(std::string_view u) {
  return NotParsec(u) && u != "SECTION" && u != "SECTIONS";
}
bool NotSquare(std::string_view u) { return !u.starts_with("SQUARE"); }

using enum Link;
using enum After;
constexpr Test kB = Test::kBegins, kE = Test::kEnds, kW = Test::kWhole;

// clang-format off
constexpr Abbreviation kAbbreviations[] = {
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

// Only for a row that has a replacement.
void Rewrite(std::string& text, const Abbreviation& a) {
  if (a.test == Test::kWhole) {
    text = a.becomes;
  } else if (a.test == Test::kBegins) {
    text.replace(0, std::min(text.size(), a.drop ? a.drop : a.text.size()), a.becomes);
  } else {
    text.replace(text.size() - a.text.size(), a.text.size(), a.becomes);
  }
}

// Each row's step (a kStep row opens one) and chain (any row but kOrElse
// opens one), so that the walk can leave out rows and still know which step
// has ended and which chain has applied.
struct Groups {
  std::array<int, std::size(kAbbreviations)> step{}, chain{};
};
constexpr Groups kGroups = [] {
  Groups g;
  int step = -1, chain = -1;
  for (std::size_t r = 0; r < std::size(kAbbreviations); ++r) {
    if (kAbbreviations[r].link == kStep) ++step;
    if (kAbbreviations[r].link != kOrElse) ++chain;
    g.step[r] = step;
    g.chain[r] = chain;
  }
  return g;
}();

// Returns false when a rule has ended the routine.
bool RewriteAbbreviations(Term& t) {
  static const LetterIndex index{std::span<const Abbreviation>(kAbbreviations)};
  int ended_step = -1, applied_chain = -1;
  RowSet rows = index.Candidates(t.upper);
  for (int r = rows.First(); r < RowSet::kMost; rows.DropThrough(r), r = rows.First()) {
    const Abbreviation& a = kAbbreviations[r];
    if (kGroups.step[r] == ended_step || kGroups.chain[r] == applied_chain) continue;
    if (!Holds(a.test, t.upper, a.text) || (a.guard && !a.guard(t.upper))) continue;
    applied_chain = kGroups.chain[r];
    if (!a.becomes.empty()) {
      const std::size_t before = t.text.size();
      Rewrite(t.text, a);
      t.Changed();
      if (a.test == Test::kBegins && t.qualifier_at != std::string::npos && t.qualifier_at > 0)
        t.qualifier_at = t.qualifier_at + t.text.size() - before;
      rows = index.Candidates(t.upper, r);  // the new letters allow other rows
    }
    if (a.foot) {
      t.PluralEnding.clear();
      t.PluralFixed = 1;
    }
    if (a.after == kEndRoutine) return false;
    if (a.after == kEndStep) ended_step = kGroups.step[r];
  }
  return true;
}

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

constexpr Plural kKeep = Plural::kKeep, kClear = Plural::kClear, kS = Plural::kS;

// clang-format off
constexpr Alias kUnitAliasTable[] = {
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
constexpr Alias kMendedSpellings[] = {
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

void ApplyActions(Term& t, const Alias& a) {
  if (a.plural == Plural::kClear) t.PluralEnding.clear();
  if (a.plural == Plural::kS) t.PluralEnding = "s";
  if (a.fixed) t.PluralFixed = 1;
  if (a.money) t.MoneyFlag = 1;
}

// A table of aliases with its whole-word spellings indexed, so that a
// lookup finds them at once and scans only the few other tests; the entry
// found is still the first in table order whose test holds. Built by the
// compiler: a run starts with it ready.
template <std::size_t kRows, std::size_t kSlots>
class AliasTable {
 public:
  explicit constexpr AliasTable(const Alias (&rows)[kRows]) : rows_(rows) {
    for (std::size_t i = 0; i < kRows; ++i) {
      if (rows[i].test == Test::kWhole)
        whole_.Add(rows[i].spelling, static_cast<int>(i));
      else
        others_[others_count_++] = i;
    }
  }

  constexpr const Alias* Find(std::string_view upper) const {
    std::size_t first = kRows;
    if (std::optional<int> w = whole_.Find(upper)) first = static_cast<std::size_t>(*w);
    for (std::size_t k = 0; k < others_count_; ++k) {
      const std::size_t i = others_[k];
      if (i > first) break;
      if (Holds(rows_[i].test, upper, rows_[i].spelling)) {
        first = i;
        break;
      }
    }
    return first < kRows ? &rows_[first] : nullptr;
  }

 private:
  const Alias* rows_;
  catalogue::FixedNameIndex<kSlots> whole_;  // the first row of each spelling
  std::array<std::size_t, kRows> others_{};  // in table order
  std::size_t others_count_ = 0;
};

// At most half the slots used, as the index needs.
constexpr std::size_t SlotsFor(std::size_t rows) { return std::bit_ceil(2 * rows); }

constexpr AliasTable<std::size(kUnitAliasTable), SlotsFor(std::size(kUnitAliasTable))>
    kUnitAliases(kUnitAliasTable);
constexpr AliasTable<std::size(kMendedSpellings), SlotsFor(std::size(kMendedSpellings))>
    kMends(kMendedSpellings);

void LookUpAlias(Term& t) {
  const Alias* a = kUnitAliases.Find(t.upper);
  if (!a) return;
  if (!a->target.empty()) {
    t.text = a->target;
    t.Changed();
  }
  ApplyActions(t, *a);
}

// Every rule but the questions, in order.
void RewriteSpelling(Term& t) {
  ReplaceNationalWord(t);
  RemoveUnderscores(t);
  if (!RewriteQualifiers(t)) return;
  if (!RewriteAbbreviations(t)) return;
  LookUpAlias(t);
}

void Commit(Term&& t, std::string& term, Conversion& c) {
  term = std::move(t.text);
  c.PluralEnding = std::move(t.PluralEnding);
  c.PluralFixed = t.PluralFixed;
  c.MoneyFlag = t.MoneyFlag;
}

// A term as the whole-term tests read it: capitals, no underscores.
std::string WholeCapitals(std::string_view term) {
  std::string upper = UpperCase(term);
  std::erase(upper, '_');
  return upper;
}

// The alias table's own spellings are left out: its short ones would make
// prefix letters of what the rules read otherwise (AV is Mean, not atto V).
bool IsNameOrMend(std::string_view upper, const catalogue::UnitCatalogue& units) {
  return units.FindUnit(upper) || base::FixedNameOf(upper) || kMends.Find(upper);
}

// The beginnings the rules may read as a national word or qualifier, by
// their first letter.
struct Beginnings {
  std::array<std::array<std::string_view, 12>, 26> words{};
  std::array<std::size_t, 26> count{};
  constexpr void Add(std::string_view word) {
    const std::size_t letter = static_cast<std::size_t>(word[0] - 'A');
    words[letter][count[letter]++] = word;  // past the end does not compile
  }
};

constexpr Beginnings kQualifierBeginnings = [] {
  Beginnings b;
  for (const NationalWord& w : kNationalWords) b.Add(w.word);
  for (std::span<const Qualifier> rules : {std::span<const Qualifier>(kMeanCanCubic),
                                           std::span<const Qualifier>(kGregorianToUs)})
    for (const Qualifier& q : rules)
      if (q.test == Test::kBegins) b.Add(q.text);
  for (std::string_view w : {"CU", "EMU", "ESU"}) b.Add(w);
  return b;
}();

// Whether the term begins with letters the rules may read as a national
// word or qualifier.
bool BeginsLikeQualifierIn(std::string_view upper) {
  if (upper.empty() || upper[0] < 'A' || upper[0] > 'Z') return false;
  const std::size_t letter = static_cast<std::size_t>(upper[0] - 'A');
  for (std::size_t i = 0; i < kQualifierBeginnings.count[letter]; ++i)
    if (upper.starts_with(kQualifierBeginnings.words[letter][i])) return true;
  return false;
}

}  // namespace

std::vector<std::string_view> AlternativeSpellings() {
  std::vector<std::string_view> spellings = AmbiguousUnitNames();
  for (std::span<const Alias> table : {std::span<const Alias>(kUnitAliasTable),
                                       std::span<const Alias>(kMendedSpellings)})
    for (const Alias& a : table)
      if (a.test == Test::kWhole && !a.target.empty()) spellings.push_back(a.spelling);
  return spellings;
}

bool IsMendedSpelling(std::string_view upper) { return kMends.Find(upper) != nullptr; }

std::optional<std::string_view> AliasTarget(std::string_view upper) {
  const Alias* a = kUnitAliases.Find(upper);
  if (!a || a->target.empty()) return std::nullopt;
  return a->target;
}

bool BeginsLikeQualifier(std::string_view term) { return BeginsLikeQualifierIn(WholeCapitals(term)); }

std::size_t PrefixesBeforeName(std::string_view term, const catalogue::UnitCatalogue& units) {
  const std::string upper = WholeCapitals(term);
  if (BeginsLikeQualifierIn(upper)) return 0;
  std::string_view rest = upper;
  while (std::optional<int> p = MatchPrefix(rest, units)) {
    rest.remove_prefix(units.PrefixTable[*p].PrefixLength);
    if (!rest.empty() && IsNameOrMend(rest, units)) return upper.size() - rest.size();
  }
  return 0;
}

// The rules run once, as they stand. A whole term the mends list (a
// catalogue name or listed spelling that the rules lose or misroute) is
// taken from the list instead, before any rule reads it.
AliasOutcome ResolveUnitAlias(std::string& term, Conversion& c, console::Console& console,
                              bool mends) {
  // The capitals the rules read are those every whole-term test reads too.
  Term rules{term, c.PluralEnding, c.PluralFixed, c.MoneyFlag};
  if (IsAmbiguousUnitName(rules.upper)) {
    term = AmbiguousUnitQuestion(rules.upper, console, c.Questions);
    return {};
  }
  if (mends) {
    std::string underscored;
    std::string_view upper = rules.upper;
    if (upper.find('_') != std::string_view::npos) {
      underscored.assign(upper);
      std::erase(underscored, '_');
      upper = underscored;
    }
    if (const Alias* mend = kMends.Find(upper)) {
      Term mended{upper, c.PluralEnding, c.PluralFixed, c.MoneyFlag};
      ApplyActions(mended, *mend);
      bool ask = IsAmbiguousUnitName(mend->target);
      mended.text = ask ? AmbiguousUnitQuestion(mend->target, console, c.Questions)
                        : std::string(mend->target);
      Commit(std::move(mended), term, c);
      return {};
    }
  }
  RewriteSpelling(rules);
  const AliasOutcome outcome{rules.qualifier_at, rules.qualifier_typed_at};
  Commit(std::move(rules), term, c);
  return outcome;
}

}  // namespace parse
