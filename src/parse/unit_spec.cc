#include "parse/unit_spec.h"

#include <cmath>
#include <string_view>

#include "base/fault.h"
#include "format/read_number.h"
#include "parse/alias.h"
#include "parse/display_forms.h"
#include "base/fixed_names.h"
#include "parse/prefix.h"
#include "base/text_case.h"

namespace parse {
namespace {

bool Ends(std::string_view text, std::string_view end) { return text.ends_with(end); }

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

bool NamesUnitEndingInS(const std::string& term, const catalogue::UnitCatalogue& units) {
  std::optional<int> u = UnitBehindPrefixes(term, units);
  if (!u) return false;
  std::string name = base::UpperCase(units.UnitTable[*u].UnitName);
  return Ends(name, "S") && !base::FixedNameOf(name);
}

// The name rules: the first that holds rewrites the term. Returns whether
// one held, in which case the plural endings are not looked at.
bool ApplyNameRule(std::string& term, Conversion& c, const catalogue::UnitCatalogue& units) {
  std::string upper = base::UpperCase(term);
  // No term meets two of these tests, so their order is immaterial.
  const base::FixedName* fixed = base::FixedNameOf(upper);
  if (fixed || upper == "OC" || upper == "OCS") {
    term = fixed ? fixed->name : "OtherCurrency";
    c.PluralSuffix.clear();
    return true;
  }
  bool ches = Ends(upper, "CHES"), ies = Ends(upper, "IES");
  if ((ches || ies) && PluralSGivesUnit(term, units)) return false;
  if (ches) {
    term.resize(term.size() - 2);
    c.PluralSuffix = "s";
    return true;
  }
  if (ies) {
    term.resize(term.size() - 3);
    term += 'y';
    c.PluralSuffix.clear();
    return true;
  }
  return false;
}

void RemovePluralEnding(std::string& term, Conversion& c, const catalogue::UnitCatalogue& units) {
  if (!term.empty() && term.back() == '.') term.pop_back();
  std::string upper = base::UpperCase(term);
  if (Ends(upper, "AUSSES")) {
    c.PluralEnding = "es";
    term.resize(term.size() - 2);
  } else if (Ends(upper, "S") && !Ends(upper, "SS") && !Ends(upper, "US")) {
    if (NamesUnitEndingInS(term, units)) {
      // The s belongs to the name: no plural s is added, and the target's
      // plural agreement must not take it away either.
      c.PluralSuffix.clear();
      c.PluralFixed = 1;
      return;
    }
    c.PluralEnding = "s";
    term.pop_back();
  }
}

// What an analysis left in the conversion for the term's display, and back.
TermAnalysis AnalysisOf(const Conversion& c, int row, double prefix_factor) {
  return {row,           prefix_factor, c.PrefixDisplay, c.UnitDisplay, c.SingularDisplay,
          c.PluralSuffix, c.PluralEnding, c.PluralFixed,   c.MoneyFlag};
}

void Restore(const TermAnalysis& a, Conversion& c) {
  c.PrefixDisplay = a.PrefixDisplay;
  c.UnitDisplay = a.UnitDisplay;
  c.SingularDisplay = a.SingularDisplay;
  c.PluralSuffix = a.PluralSuffix;
  c.PluralEnding = a.PluralEnding;
  c.PluralFixed = a.PluralFixed;
  c.MoneyFlag = a.MoneyFlag;
}

// Identifies the unit of one term, peeling prefixes until the rest is a
// unit. Returns the row, or nothing with the term as far as it was analysed.
// A term analysed before in the same state is taken from the session's memo
// unless a question settled it (the question is asked every time).
// The typed number is read at the first term and kept for the others: it
// stays the same for the whole unit text.
std::optional<int> AnalyseTerm(std::string& term, double& prefix_factor, Conversion& c,
                               Session& session, const catalogue::UnitCatalogue& units,
                               double per_sign, console::Console& console,
                               std::optional<double>& typed_number) {
  if (!typed_number) typed_number = format::ReadLeadingNumber(c.NumberText);
  const double number = *typed_number;
  TermState state{term, number > 1, c.PluralEnding, c.PrefixDisplay, c.PluralFixed, c.MoneyFlag,
                  session.Mends};
  if (const TermAnalysis* known = session.Terms.Find(units, state)) {
    prefix_factor *= known->prefix_factor;
    Restore(*known, c);
    ComposeUnitsDisplay(c, session, per_sign);
    return known->row;
  }
  double peeled = 1;
  bool asked = false;
  for (;;) {
    if (number > 1) {
      c.PluralSuffix = "s";
    } else {
      c.PluralSuffix.clear();
      c.PluralEnding.clear();
    }
    if (!ApplyNameRule(term, c, units)) RemovePluralEnding(term, c, units);
    std::string typed = term;
    AliasOutcome alias = ResolveUnitAlias(term, c, console, session.Mends);
    asked = alias.asked || asked;
    if (std::optional<int> u = units.FindUnit(term)) {
      c.UnitDisplay = units.UnitTable[*u].UnitName;
      c.SingularDisplay = c.UnitDisplay;
      ChooseUnitNameForm(c, number);
      if (!asked) session.Terms.KeepLast(AnalysisOf(c, *u, peeled));
      prefix_factor *= peeled;
      ComposeUnitsDisplay(c, session, per_sign);
      return u;
    }
    std::optional<int> p;
    // Prefixes typed in front of a name the rules lose or misroute: they
    // are peeled from the term as typed, and the name is met whole. They
    // never take letters a qualifier was made from.
    if (std::size_t typed_prefixes = session.Mends ? PrefixesBeforeName(typed, units) : 0;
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
                BeginsLikeQualifier(typed)))
        return std::nullopt;
    }
    if (!p) return std::nullopt;
    const catalogue::Prefix& prefix = units.PrefixTable[*p];
    term.erase(0, prefix.PrefixLength);
    peeled *= prefix.PrefixValue;
    c.PrefixDisplay = PrefixDisplayName(*p, units);
  }
}

// Scales Amount by the unit raised to the term's power; an overflow, an
// underflow to zero or a power without a real value is a run-time fault.
void ApplyTerm(const catalogue::Unit& unit, double prefix_factor, double e, Conversion& c,
               Session& session) {
  double scale = std::pow(unit.UnitFactor / prefix_factor, e);
  if (!std::isnormal(scale)) throw base::RuntimeFault("unit power out of range");
  double amount = c.Amount / scale;
  if (!std::isfinite(amount)) throw base::RuntimeFault("amount out of range");
  // A nonzero amount scaled to zero or into the subnormal range has lost
  // its digits: a fault like an overflow, never a quiet 0.
  if (c.Amount != 0 && !std::isnormal(amount)) throw base::RuntimeFault("amount underflow");
  c.Amount = amount;
  AdjustTargetNameForm(c, session);
  c.Vector.AddScaled(unit.UnitExponents, e);
}

}  // namespace

std::string UnitSpecFailure::Message() const {
  if (kind == Kind::PowerError) return "Power error in term `" + term + "'";
  return "Undefined prefix OR unit within last input ` ... ?" + term + rest + "? ...'";
}

// The console is for the questions that settle ambiguous names.
std::optional<UnitSpecFailure> ParseUnitSpec(std::string& InputLine, Conversion& conversion,
                                             Session& session,
                                             const catalogue::UnitCatalogue& units,
                                             console::Console& console) {
  Conversion& c = conversion;
  if (c.ConversionSide > 0) {
    c.SourceNumeratorText.clear();
  } else {
    c.TargetNumeratorText.clear();
    session.TargetTermsBefore = 0;
  }
  c.TermsBefore.clear();
  c.PerTerms.clear();
  double per_sign = 1;
  std::optional<double> typed_number;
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
    double power = 1;
    if (base::SameLetters(term, "PER")) {
      per_sign = -1;
      continue;
    }
    c.PowerText.clear();
    if (std::size_t caret = term.find('^'); caret != std::string::npos) {
      c.PowerText = term.substr(caret);
      power = format::ReadLeadingNumber(std::string_view(term).substr(caret + 1));
      if (power == 0) return UnitSpecFailure{UnitSpecFailure::Kind::PowerError, term, ""};
      term.resize(caret);
    }
    std::optional<int> u =
        AnalyseTerm(term, prefix_factor, c, session, units, per_sign, console, typed_number);
    if (!u) return UnitSpecFailure{UnitSpecFailure::Kind::UndefinedTerm, term, InputLine};
    ApplyTerm(units.UnitTable[*u], prefix_factor, power * per_sign * c.ConversionSide, c, session);
  }
}

}  // namespace parse
