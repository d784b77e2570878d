#include "parse/unit_spec.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "base/fault.h"
#include "catalogue/record_reader.h"
#include "format/read_number.h"
#include "parse/alias.h"
#include "parse/display_forms.h"
#include "base/fixed_names.h"
#include "parse/everyday_forms.h"
#include "parse/prefix.h"
#include "base/text_case.h"

namespace parse {
namespace {

// The unit a term names as it stands, once any prefixes in front of it are
// peeled: no plural or alias rewriting.
std::optional<int> UnitBehindPrefixes(std::string_view term, const catalogue::UnitCatalogue& units) {
  for (;;) {
    if (std::optional<int> u = units.FindUnit(term)) return u;
    std::optional<int> p = MatchPrefix(term, units);
    if (!p) return std::nullopt;
    term.remove_prefix(units.PrefixTable[*p].PrefixLength);
  }
}

// The plural rules below would make some catalogue names unreachable:
// STOKES would lose the s of its own name, and CALORIES and CURIES would
// become CALORy and CURy. The ending is therefore left to the plain s rule
// when that gives a catalogue unit, and a name that ends in s itself keeps it.
bool PluralSGivesUnit(const std::string& term, const catalogue::UnitCatalogue& units) {
  return UnitBehindPrefixes(std::string_view(term).substr(0, term.size() - 1), units).has_value();
}

// A unit found behind prefixes is the term's end: when no name ending in s
// ends the term, none is found.
bool EndsWithNameEndingInS(std::string_view term, const catalogue::UnitCatalogue& units) {
  if (units.NamesEndingInS == nullptr) return true;
  const catalogue::RowsEndingInS& rows = *units.NamesEndingInS;
  for (std::size_t i = 0; i < rows.Count; ++i) {
    const std::string_view name = units.UnitTable[static_cast<std::size_t>(rows.Rows[i])].UnitName;
    if (name.size() <= term.size() &&
        base::SameLettersInAnyCase(term.substr(term.size() - name.size()), name))
      return true;
  }
  return false;
}

bool NamesUnitEndingInS(const std::string& term, const catalogue::UnitCatalogue& units) {
  if (!EndsWithNameEndingInS(term, units)) return false;
  std::optional<int> u = UnitBehindPrefixes(term, units);
  if (!u) return false;
  std::string_view name = units.UnitTable[*u].UnitName;
  return !name.empty() && base::UpperCase(name.back()) == 'S' &&
         !base::FixedNameOf(base::UpperCase(name));
}

// The name rules: the first that holds rewrites the term and sets the
// plural suffix; the plural endings are then not looked at. No term meets
// two of them, so their order is immaterial.
struct NameRule {
  enum class Test { kWhole, kEnds } test;
  std::string_view text;     // in capitals
  std::string_view becomes;  // kWhole: the whole term; kEnds: put in for `drop` letters
  std::size_t drop;
  std::string_view suffix;
};

constexpr NameRule::Test kNameWhole = NameRule::Test::kWhole, kNameEnds = NameRule::Test::kEnds;

// clang-format off
constexpr NameRule kNameRules[] = {
  // Before these: the fixed names (HERTZ, LUX, OTHERCURRENC, SIEMEN), each
  // the whole term when it begins with it.
  {kNameWhole,  "OC",           "OtherCurrency", 0, ""},
  {kNameWhole,  "OCS",          "OtherCurrency", 0, ""},
  {kNameEnds,   "CHES",         "",              2, "s"},  // INCHES gives INCH
  {kNameEnds,   "IES",          "y",             3, ""},   // CENTURIES gives CENTURy
};
// clang-format on

// Returns whether a rule held.
bool ApplyNameRule(std::string& term, Conversion& c, const catalogue::UnitCatalogue& units) {
  // The term is compared in its own letters: no copy in capitals. Most
  // terms fail every row on its first or last letter.
  if (term.empty()) return false;
  const char first = base::UpperCase(term.front()), last = base::UpperCase(term.back());
  for (const base::FixedName& fixed : base::kFixedNames) {
    if (fixed.begins[0] != first || !base::BeginsWithLetters(term, fixed.begins)) continue;
    term = fixed.name;
    c.texts.PluralSuffix.clear();
    return true;
  }
  for (const NameRule& rule : kNameRules) {
    bool holds = rule.test == kNameWhole
                     ? rule.text[0] == first && base::SameLetters(term, rule.text)
                     : rule.text.back() == last && base::EndsWithLetters(term, rule.text);
    if (!holds) continue;
    if (rule.test == kNameEnds) {
      // The plural rules would make some catalogue names unreachable
      // (CALORIES and CURIES as CALORy and CURy): the ending is left to the
      // plain s rule when that gives a catalogue unit.
      if (PluralSGivesUnit(term, units)) return false;
      term.resize(term.size() - rule.drop);
      term += rule.becomes;
    } else {
      term = rule.becomes;
    }
    c.texts.PluralSuffix = rule.suffix;
    return true;
  }
  return false;
}

void RemovePluralEnding(std::string& term, Conversion& c, const catalogue::UnitCatalogue& units) {
  if (!term.empty() && term.back() == '.') term.pop_back();
  auto ends = [&term](std::string_view capitals) { return base::EndsWithLetters(term, capitals); };
  if (ends("AUSSES")) {
    c.texts.PluralEnding = "es";
    term.resize(term.size() - 2);
  } else if (ends("S") && !ends("SS") && !ends("US")) {
    if (NamesUnitEndingInS(term, units)) {
      // The s belongs to the name: no plural s is added, and the target's
      // plural agreement must not take it away either.
      c.texts.PluralSuffix.clear();
      c.PluralFixed = true;
      return;
    }
    c.texts.PluralEnding = "s";
    term.pop_back();
  }
}

// Rows added at run time (a rates file's currencies, the user's units) are
// met as typed, before the spelling rules, which were written for the
// catalogue's names and could rewrite a new one. Either may end in a
// plural s.
std::optional<int> AddedUnit(const std::string& term, Conversion& c,
                             const catalogue::UnitCatalogue& units) {
  if (units.UnitTable.Extra() == nullptr) return std::nullopt;
  std::string name = term;
  std::erase(name, '_');
  std::optional<int> u = units.FindExtraUnit(name);
  bool plural = false;
  if (!u && name.size() > 1 && base::UpperCase(name.back()) == 'S') {
    u = units.FindExtraUnit(std::string_view(name).substr(0, name.size() - 1));
    plural = u.has_value();
  }
  if (!u) return std::nullopt;
  const bool currency = units.UnitTable.Extra()->KindOf(static_cast<std::size_t>(*u) -
                                                        units.UnitTable.BuiltIn()) ==
                        catalogue::ExtraKind::Currency;
  if (currency) {
    // Shown as the code alone, however many (100 EUR, not 100 EURs).
    c.MoneyFlag = true;
    c.PluralFixed = true;
    c.texts.PluralSuffix.clear();
    c.texts.PluralEnding.clear();
  } else {
    c.texts.PluralEnding = plural ? "s" : "";
  }
  return u;
}

// What the analysis of a term may change in the conversion: a term refused
// leaves the conversion as the term found it, but for the prefixes peeled
// and the flags the rules set, which the refusal reports.
struct TermState {
  explicit TermState(const Conversion& c)
      : PrefixDisplay(c.texts.PrefixDisplay), UnitDisplay(c.texts.UnitDisplay),
        SingularDisplay(c.texts.SingularDisplay), PluralSuffix(c.texts.PluralSuffix),
        PluralEnding(c.texts.PluralEnding), PluralFixed(c.PluralFixed), MoneyFlag(c.MoneyFlag) {}
  void RestoreDisplays(Conversion& c) const {
    c.texts.UnitDisplay = UnitDisplay;
    c.texts.SingularDisplay = SingularDisplay;
    c.texts.PluralSuffix = PluralSuffix;
    c.texts.PluralEnding = PluralEnding;
  }
  void RestoreAll(Conversion& c) const {
    RestoreDisplays(c);
    c.texts.PrefixDisplay = PrefixDisplay;
    c.PluralFixed = PluralFixed;
    c.MoneyFlag = MoneyFlag;
  }
  std::string PrefixDisplay, UnitDisplay, SingularDisplay, PluralSuffix, PluralEnding;
  bool PluralFixed, MoneyFlag;
};

// Identifies the unit of one term, peeling prefixes until the rest is a
// unit. Returns the row, or nothing with the term as far as it was analysed.
// The typed number is read at the first term and kept in the conversion for
// the others and the other side: it stays the same for the whole line.
// With `whole_name`, a term found only behind metric prefixes counts as
// refused.
std::optional<int> AnalyseTerm(std::string& term, double& prefix_factor,
                               catalogue::ExactScale& prefix_scale, Conversion& c,
                               Echo& echo, const ReadingRules& rules,
                               const catalogue::UnitCatalogue& units,
                               double per_sign, QuestionAnswerer& answerer,
                               bool whole_name = false) {
  if (!c.TypedNumber) c.TypedNumber = format::ReadLeadingNumber(c.NumberText);
  const bool plural_number = *c.TypedNumber > 1;
  const TermState before(c);
  double peeled = 1;
  catalogue::ExactScale peeled_scale;
  for (;;) {
    if (plural_number) {
      c.texts.PluralSuffix = "s";
    } else {
      c.texts.PluralSuffix.clear();
      c.texts.PluralEnding.clear();
    }
    std::optional<int> added = AddedUnit(term, c, units);
    std::string typed;
    AliasOutcome alias;
    if (!added) {
      if (!ApplyNameRule(term, c, units)) RemovePluralEnding(term, c, units);
      typed = term;
      // An unqualified volume word is the US unit, whether typed whole
      // (MINIM, which the abbreviation rules would take apart) or as the
      // rules write it (PK becomes Peck).
      std::optional<std::string_view> us;
      if (rules.Everyday) us = UsVolumeOf(term);
      if (!us) alias = ResolveUnitAlias(term, c, answerer, rules.Mends);
      if (rules.Everyday && !us) us = UsVolumeOf(term);
      if (us) term = *us;
    }
    if (std::optional<int> u = added ? added : units.FindUnit(term)) {
      if (whole_name && (peeled != 1 || !c.texts.PrefixDisplay.empty())) {
        before.RestoreAll(c);
        return std::nullopt;
      }
      const catalogue::Unit& unit = units.UnitTable[static_cast<std::size_t>(*u)];
      const std::string_view name = unit.UnitName;
      if (unit.FileRate) c.RatesUsed = true;
      c.texts.SingularDisplay = name;
      ChooseUnitNameForm(c, name, plural_number ? 2 : 1);
      prefix_factor *= peeled;
      prefix_scale.Multiply(peeled_scale, 1);
      ComposeUnitsDisplay(c, echo, per_sign);
      return *u;
    }
    std::optional<int> p;
    // Prefixes typed in front of a name the rules lose or misroute: they
    // are peeled from the term as typed, and the name is met whole. They
    // never take letters a qualifier was made from.
    if (std::size_t typed_prefixes = rules.Mends ? PrefixesBeforeName(typed, units) : 0;
        typed_prefixes > 0 && typed_prefixes <= alias.qualifier_typed_at) {
      std::erase(typed, '_');
      term = typed;
      p = MatchPrefix(term, units);
    } else {
      p = MatchPrefix(term, units);
      // A national word or qualifier the rules wrote in names no unit
      // here; its letters are no prefixes (UKFOOT is no thousandth of a
      // foot), nor are letters that begin one.
      if (p && (alias.qualifier_at < static_cast<std::size_t>(units.PrefixTable[*p].PrefixLength) ||
                BeginsLikeQualifier(typed))) {
        p.reset();
        // Unless the user typed them as a prefix: where the qualifier
        // reading names no unit, one peel of the letters as typed that
        // leaves a whole name is read (USECOND, U_KIP, USIEMENS).
        if (rules.Everyday && peeled == 1 && c.texts.PrefixDisplay.empty() &&
            BeginsLikeQualifier(typed) && OnePrefixBeforeName(typed, units) > 0) {
          term = typed;
          p = MatchPrefix(term, units);
        }
      }
    }
    if (!p) {
      before.RestoreDisplays(c);
      return std::nullopt;
    }
    const catalogue::Prefix& prefix = units.PrefixTable[*p];
    term.erase(0, prefix.PrefixLength);
    peeled *= prefix.PrefixValue;
    peeled_scale.Multiply(catalogue::ExactScale(prefix.PrefixExact.Or(prefix.PrefixValue)), 1);
    // Every prefix peeled is shown, so that the echo reads back as the same
    // quantity (KILOKILOMETRE is a KiloKiloMetre, not a KiloMetre).
    c.texts.PrefixDisplay += PrefixDisplayName(*p, units);
  }
}

// The amount scaled by a term: by the exact product when the power is a
// whole number, which rounds once for the whole line; otherwise by the
// doubles, the product starting afresh from the result.
bool ExactPower(double e) { return e == std::trunc(e) && std::fabs(e) <= catalogue::kMostExactPower; }

double ScaledAmount(const catalogue::Unit& unit, const catalogue::ExactScale& prefix_scale,
                    double scale, double e, Conversion& c) {
  if (!ExactPower(e)) {
    c.Scale = {};
    c.Start = c.Amount / scale;
    return c.Start;
  }
  if (c.Scale.Empty()) c.Start = c.Amount;
  const int power = static_cast<int>(e);
  c.Scale.Multiply(prefix_scale, power);
  c.Scale.Multiply(catalogue::ExactScale(unit.UnitExact.Or(unit.UnitFactor)), -power);
  return c.Scale.Apply(c.Start);
}

// Scales Amount by the unit raised to the term's power; an overflow, an
// underflow to zero or a power without a real value is a run-time fault.
void ApplyTerm(const catalogue::Unit& unit, double prefix_factor,
               const catalogue::ExactScale& prefix_scale, double e, Conversion& c, Echo& echo) {
  // Most terms stand to the power 1, which pow gives back unchanged (its
  // error is under 0.52 of a unit in the last place): no call for them.
  const double base = unit.UnitFactor / prefix_factor;
  double scale = e == 1 ? base : std::pow(base, e);
  if (!std::isnormal(scale)) throw base::RuntimeFault("unit power out of range");
  double amount = ScaledAmount(unit, prefix_scale, scale, e, c);
  if (!std::isfinite(amount)) throw base::RuntimeFault("amount out of range");
  // A nonzero amount scaled to zero has lost its digits: a fault like an
  // overflow, never a quiet 0. So has one in the subnormal range when the
  // next term goes on from it; the exact product starts afresh from the
  // quantity each time, and its result there is a result, its text cut to
  // the digits it holds.
  const bool lost = amount == 0 || (!std::isnormal(amount) && !ExactPower(e));
  if (c.Amount != 0 && lost) throw base::RuntimeFault("amount underflow");
  c.Amount = amount;
  AdjustTargetNameForm(c, echo);
  c.Vector.AddScaled(unit.UnitExponents, e);
}

// A number as written, kept exact as the catalogue's factors are, so that
// PER 100 KiloMetre is a hundred kilometres to the last digit.
catalogue::ExactFactor ExactOf(const TermNumber& number) {
  try {
    return catalogue::records::ReadExactReal(number.text).Or(number.value);
  } catch (const std::logic_error&) {
    return catalogue::ExactFactor{number.value, 0, 0};
  }
}

// A number among the terms after PER scales the amount as a unit with no
// dimensions would: L PER 100 KM is a litre per hundred kilometres. The
// number is not raised with the power of the unit after it (PER 100 KM^2 is
// per a hundred square kilometres).
void ApplyNumber(const TermNumber& number, double e, Conversion& c, Echo& echo) {
  // Per nothing is no size at all: the fault of a division by zero.
  if (number.value == 0) throw base::RuntimeFault("division by zero");
  ComposeNumberDisplay(c, echo, number.text);
  if (c.Scale.Empty()) c.Start = c.Amount;
  c.Scale.Multiply(catalogue::ExactScale(ExactOf(number)), static_cast<int>(e));
  const double amount = c.Scale.Apply(c.Start);
  if (!std::isfinite(amount)) throw base::RuntimeFault("amount out of range");
  if (c.Amount != 0 && amount == 0) throw base::RuntimeFault("amount underflow");
  c.Amount = amount;
  AdjustTargetNameForm(c, echo);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The metric prefixes as the rules peel them; the letters of a national
// word or qualifier are none (US is no microsecond).
class RulePrefixes final : public PrefixPeeler {
 public:
  explicit RulePrefixes(const catalogue::UnitCatalogue& units) : units_(units) {}
  std::optional<Peeled> Peel(std::string_view text) const override {
    if (BeginsLikeQualifier(text)) return std::nullopt;
    std::optional<int> p = MatchPrefix(text, units_);
    if (!p) return std::nullopt;
    return Peeled{static_cast<std::size_t>(units_.PrefixTable[*p].PrefixLength),
                  PrefixDisplayName(*p, units_)};
  }

 private:
  const catalogue::UnitCatalogue& units_;
};

// A catalogue name in the catalogue's own letters (Grad, as the echo shows
// it) reads as itself, never as symbols (G and rad).
bool IsCatalogueSpelling(std::string_view term, const catalogue::UnitCatalogue& units) {
  std::string_view base = term.substr(0, term.find('^'));
  std::optional<int> u = units.FindUnit(base);
  return u && units.UnitTable[*u].UnitName == base;
}

// Reading a term of everyday notation may split it or put a reading in its
// place, never more often than this in one unit text: the readings are
// catalogue spellings, but a loop must end whatever the table holds.
constexpr int kMostReadings = 64;

}  // namespace

std::optional<TermNumber> NumberOfTerm(std::string_view term) {
  if (term.empty() || !(IsDigit(term[0]) || (term[0] == '.' && term.size() > 1 && IsDigit(term[1]))))
    return std::nullopt;
  if (format::LeadingNumberLength(term) == term.size())
    return TermNumber{format::ReadLeadingNumber(term), std::string(term), term.size()};
  // Glued to a unit: digits with at most one point, then the unit's letters
  // (100km, 11in); a power or another number after the digits is no unit.
  std::size_t length = 0;
  bool point = false;
  while (length < term.size() && (IsDigit(term[length]) || (term[length] == '.' && !point))) {
    point = point || term[length] == '.';
    ++length;
  }
  if (length == term.size()) return std::nullopt;
  const unsigned char next = static_cast<unsigned char>(term[length]);
  const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next >= 0x80;
  if (!letter) return std::nullopt;
  const std::string_view digits = term.substr(0, length);
  return TermNumber{format::ReadLeadingNumber(digits), std::string(digits), length};
}

std::string UnitSpecFailure::Message() const {
  if (kind == Kind::PowerError) return "Power error in term `" + term + "'";
  return "Undefined prefix OR unit within last input ` ... ?" + term + rest + "? ...'";
}

// The answerer settles the questions of ambiguous names.
std::optional<UnitSpecFailure> ParseUnitSpec(std::string& InputLine, Conversion& conversion,
                                             Echo& echo, const ReadingRules& rules,
                                             const catalogue::UnitCatalogue& units,
                                             QuestionAnswerer& answerer) {
  Conversion& c = conversion;
  if (c.ConversionSide == Side::Source) {
    c.texts.SourceNumeratorText.clear();
  } else {
    c.texts.TargetNumeratorText.clear();
    echo.TargetTermsBefore = 0;
  }
  c.texts.TermsBefore.clear();
  c.texts.PerTerms.clear();
  double per_sign = 1;
  // Everyday notation: "/" stands for PER, and the two are never mixed.
  bool per_word = false, slash = false;
  int readings = 0;
  // A candidate that must be a whole name, being parsed: when the rules
  // refuse it, the forms go on with the refused term it was read from.
  struct Trial {
    std::string token;
    std::string typed;  // the refused term
    std::string rest;   // the unit text after the refused term
    UnitSpecFailure failure;
    EverydayStage next;
  };
  std::optional<Trial> trial;
  // A unit term has been applied: a number after it begins the next part of
  // a mixed quantity, unless it stands right after PER.
  bool unit_term = false, just_per = false;
  for (;;) {
    std::size_t start = InputLine.find_first_not_of(' ');
    if (start == std::string::npos) {
      InputLine.clear();
      return std::nullopt;
    }
    std::size_t end = InputLine.find(' ', start);
    if (end == std::string::npos) end = InputLine.size();
    std::string term = InputLine.substr(start, end - start);
    InputLine.erase(0, end);

    double prefix_factor = 1;
    catalogue::ExactScale prefix_scale;
    double power = 1;
    const bool pair = trial && trial->token == term;
    if (!pair) trial.reset();
    if (base::SameLetters(term, "PER")) {
      if (slash) return UnitSpecFailure{UnitSpecFailure::Kind::UndefinedTerm, term, InputLine};
      per_word = true;
      per_sign = -1;
      just_per = true;
      continue;
    }
    if (rules.Everyday && term == "/") {
      if (per_word) return UnitSpecFailure{UnitSpecFailure::Kind::UndefinedTerm, term, InputLine};
      slash = true;
      per_sign = -1;
      just_per = true;
      continue;
    }
    // A term with small letters is read in its own case first: ms is the
    // millisecond, h the hour. Capitals alone go to the rules as written.
    // A qualifier's letters (us, as in "us gallon") are left to the rules,
    // which join the words; alone they read "us" as the symbols do.
    if (rules.Everyday && !pair && readings < kMostReadings && !IsCatalogueSpelling(term, units) &&
        !BeginsLikeQualifier(term)) {
      if (std::optional<std::string> reading = SymbolReading(term, InputLine)) {
        if (per_word && reading->find(" / ") != std::string::npos)
          return UnitSpecFailure{UnitSpecFailure::Kind::UndefinedTerm, term, InputLine};
        ++readings;
        InputLine.insert(0, " " + *reading);
        continue;
      }
    }
    const std::string typed = term;
    c.texts.PowerText.clear();
    if (std::size_t caret = term.find('^'); caret != std::string::npos) {
      c.texts.PowerText = term.substr(caret);
      const std::string_view power_text = std::string_view(term).substr(caret + 1);
      power = format::ReadLeadingNumber(power_text);
      // The power is a number and nothing else: in FOOT^2/S or FOOT^2X the
      // rest would otherwise go without a word.
      const bool whole = format::LeadingNumberLength(power_text) == power_text.size();
      if (power == 0 || !whole) {
        // A name joined from words: the words typed are refused, not it.
        if (pair) return std::move(trial->failure);
        UnitSpecFailure failure{UnitSpecFailure::Kind::PowerError, term, ""};
        std::optional<EverydayCandidate> reading;
        if (!whole && rules.Everyday && readings < kMostReadings) {
          EverydayStage stage = EverydayStage::Whole;
          reading = EverydayReading(typed, InputLine, stage, RulePrefixes(units));
        }
        if (!reading || (per_word && reading->text.find(" / ") != std::string::npos))
          return failure;
        ++readings;
        c.texts.PowerText.clear();
        InputLine.insert(0, " " + reading->text);
        continue;
      }
      term.resize(caret);
    }
    const std::string prefix_display = c.texts.PrefixDisplay;
    const bool plural_fixed = c.PluralFixed, money_flag = c.MoneyFlag;
    std::optional<int> u = AnalyseTerm(term, prefix_factor, prefix_scale, c, echo, rules, units, per_sign, answerer,
                                       pair);
    // Everyday notation: a number where the rules refuse the term. After PER
    // it scales the unit that follows (L/100km); after a quantity's units it
    // begins the quantity's next part (5 FEET 3 INCHES).
    std::optional<TermNumber> number;
    if (!u && rules.Everyday && !pair) number = NumberOfTerm(typed);
    if (number && just_per) {
      c.texts.PrefixDisplay = prefix_display;
      c.PluralFixed = plural_fixed;
      c.MoneyFlag = money_flag;
      c.texts.PowerText.clear();
      if (number->length < typed.size()) InputLine.insert(0, " " + typed.substr(number->length));
      ApplyNumber(*number, per_sign * SignOf(c.ConversionSide), c, echo);
      just_per = false;
      continue;
    }
    if (number && unit_term && c.ConversionSide == Side::Source) {
      c.texts.PrefixDisplay = prefix_display;
      c.PluralFixed = plural_fixed;
      c.MoneyFlag = money_flag;
      c.texts.PowerText.clear();
      return UnitSpecFailure{UnitSpecFailure::Kind::MixedPart, typed, InputLine, typed};
    }
    if (!u) {
      UnitSpecFailure failure{UnitSpecFailure::Kind::UndefinedTerm, term, InputLine, typed};
      std::string refused = typed;
      EverydayStage stage = EverydayStage::Whole;
      if (pair) {
        failure = std::move(trial->failure);
        refused = std::move(trial->typed);
        InputLine = std::move(trial->rest);
        stage = trial->next;
      }
      trial.reset();
      if (!rules.Everyday || readings == kMostReadings) return failure;
      // The refused term leaves nothing behind: its reading is parsed afresh.
      c.texts.PrefixDisplay = prefix_display;
      c.PluralFixed = plural_fixed;
      c.MoneyFlag = money_flag;
      const std::string rest = InputLine;
      std::optional<EverydayCandidate> reading =
          EverydayReading(refused, InputLine, stage, RulePrefixes(units));
      if (!reading) return failure;
      // "/" never stacks with PER: the term that would is refused as typed.
      if (per_word && reading->text.find(" / ") != std::string::npos)
        return UnitSpecFailure{UnitSpecFailure::Kind::UndefinedTerm, refused, rest, refused};
      ++readings;
      if (reading->whole_name) trial = Trial{reading->text, refused, rest, failure, stage};
      InputLine.insert(0, " " + reading->text);
      continue;
    }
    trial.reset();
    // A dimension's exponent is a whole number: a power that would leave
    // one fractional is refused, never rounded.
    if (rules.Everyday && !units.UnitTable[*u].UnitExponents.ScalesWhole(power))
      return UnitSpecFailure{UnitSpecFailure::Kind::PowerError, typed, ""};
    ApplyTerm(units.UnitTable[*u], prefix_factor, prefix_scale,
              power * per_sign * SignOf(c.ConversionSide), c, echo);
    unit_term = true;
    just_per = false;
  }
}

}  // namespace parse
