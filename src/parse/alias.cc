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
#include "parse/alias_rules.h"
#include "parse/prefix.h"
#include "parse/question.h"

namespace parse {
// The rule engine: the tables of alias_rules.h, their indexes and the
// walks through them, and the rules written as code.
using namespace alias_detail;

namespace {

using base::UpperCase;

// One term on its way through the rules, with what the rules may set. The
// capitals the tests read are kept beside the text, renewed by Changed.
struct Term {
  Term(std::string_view text, std::string_view plural_ending, bool plural_fixed, bool money_flag)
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
  bool PluralFixed = false;
  bool MoneyFlag = false;
  std::string upper;
  std::size_t qualifier_at = std::string::npos;
  std::size_t qualifier_typed_at = std::string::npos;
  std::size_t typed_size;
};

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
// National words. The rows are in alias_rules.h.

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
// Qualifiers. The rows are in alias_rules.h.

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
// Unit-word abbreviations. The rows are in alias_rules.h.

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
      t.PluralFixed = true;
    }
    if (a.after == kEndRoutine) return false;
    if (a.after == kEndStep) ended_step = kGroups.step[r];
  }
  return true;
}

// ---------------------------------------------------------------------------
// Fixed alternative spellings. The rows are in alias_rules.h.

void ApplyActions(Term& t, const Alias& a) {
  if (a.plural == Plural::kClear) t.PluralEnding.clear();
  if (a.plural == Plural::kS) t.PluralEnding = "s";
  if (a.fixed) t.PluralFixed = true;
  if (a.money) t.MoneyFlag = true;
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
  c.texts.PluralEnding = std::move(t.PluralEnding);
  c.PluralFixed = t.PluralFixed;
  c.MoneyFlag = t.MoneyFlag;
}

// A term as the whole-term tests read it: capitals, no underscores.
std::string WholeCapitals(std::string_view term) { return base::CapitalsWithoutUnderscores(term); }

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

std::size_t OnePrefixBeforeName(std::string_view term, const catalogue::UnitCatalogue& units) {
  const std::string upper = WholeCapitals(term);
  std::optional<int> p = MatchPrefix(upper, units);
  if (!p) return 0;
  const std::size_t length = static_cast<std::size_t>(units.PrefixTable[*p].PrefixLength);
  std::string_view rest = std::string_view(upper).substr(length);
  if (rest.empty() || !(IsNameOrMend(rest, units) || AliasTarget(rest))) return 0;
  return length;
}

// The rules run once, as they stand. A whole term the mends list (a
// catalogue name or listed spelling that the rules lose or misroute) is
// taken from the list instead, before any rule reads it.
AliasOutcome ResolveUnitAlias(std::string& term, Conversion& c, QuestionAnswerer& answerer,
                              bool mends) {
  // The capitals the rules read are those every whole-term test reads too.
  Term rules{term, c.texts.PluralEnding, c.PluralFixed, c.MoneyFlag};
  if (IsAmbiguousUnitName(rules.upper)) {
    term = AmbiguousUnitQuestion(rules.upper, answerer);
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
      Term mended{upper, c.texts.PluralEnding, c.PluralFixed, c.MoneyFlag};
      ApplyActions(mended, *mend);
      bool ask = IsAmbiguousUnitName(mend->target);
      mended.text = ask ? AmbiguousUnitQuestion(mend->target, answerer)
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
