#include "parse/display_forms.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/text_case.h"

namespace parse {
namespace {

struct Form {
  std::string_view upper;
  std::string_view shown;
};

void IrregularPlurals(Conversion& c, std::string_view name) {
  if (c.PluralSuffix == "s") {
    static constexpr Form kFeet[] = {{"FOOT", "Feet"},
                                     {"BOARDFOOT", "BoardFeet"},
                                     {"CUBICFOOT", "CubicFeet"},
                                     {"SQUAREFOOT", "SquareFeet"}};
    for (const Form& form : kFeet)
      if (name == form.upper) {
        c.UnitDisplay = form.shown;
        c.PluralSuffix.clear();
        c.PluralEnding.clear();
      }
  }
  if (c.UnitDisplay == "BoardFoot" || c.UnitDisplay == "CubicFoot" || c.UnitDisplay == "SquareFoot")
    c.PluralEnding.clear();
  static constexpr Form kInch[] = {
      {"CUBICINCH", "CubicInch"}, {"INCH", "Inch"}, {"SQUAREINCH", "SquareInch"}};
  for (const Form& form : kInch) {
    if (name != form.upper) continue;
    if (c.PluralEnding.empty() && c.PluralSuffix.empty()) {
      c.UnitDisplay = form.shown;
    } else if (c.PluralEnding == "s" || c.PluralSuffix == "s") {
      c.UnitDisplay = std::string(form.shown) + "es";
      c.PluralSuffix.clear();
      c.PluralEnding.clear();
    }
  }
}

using base::BeginsWithLetters;
using base::SameLetters;

// The leading word of the target text is exactly FOOT: the foot and its
// powers, not the units whose names begin with it (FootCandle, FootPoundal).
bool LeadingWordIsFoot(std::string_view t) {
  return BeginsWithLetters(t, "FOOT") && (t.size() == 4 || t[4] == ' ' || t[4] == '^');
}

// Rewrites T to a fixed form; the form then needs no plural s.
void Fix(Conversion& c, std::string& t, std::string text) {
  t = std::move(text);
  c.TargetPluralSuffix.clear();
  c.PluralFixed = 1;
}

// The text is compared without regard to case, without a copy in capitals:
// this runs for every term.
void PluralTargetForms(Conversion& c, std::string& t) {
  auto is = [&t](std::string_view capitals) { return SameLetters(t, capitals); };
  if (LeadingWordIsFoot(t)) return Fix(c, t, "Feet" + t.substr(4));
  if (is("FT")) return Fix(c, t, "Feet");
  if (is("BOARDFOOT") || is("BOARDFT")) return Fix(c, t, "BoardFeet");
  if (is("CUBICFOOT") || is("CUBICFT")) return Fix(c, t, "CubicFeet");
  if (is("SQUAREFOOT") || is("SQUAREFT")) return Fix(c, t, "SquareFeet");
  if ((is("IN") && c.TargetPluralSuffix == "s") || is("INS")) return Fix(c, t, "Inches");
}

void SingularTargetForms(Conversion& c, std::string& t) {
  auto is = [&t](std::string_view capitals) { return SameLetters(t, capitals); };
  if (is("FEET") || is("FT")) return Fix(c, t, "Foot");
  if (is("BOARDFEET") || is("BOARDFT")) return Fix(c, t, "BoardFoot");
  if (is("CUBICFEET") || is("CUBICFT")) return Fix(c, t, "CubicFoot");
  if (is("SQUAREFEET") || is("SQUAREFT")) return Fix(c, t, "SquareFoot");
  if (BeginsWithLetters(t, "CENTURIES")) return Fix(c, t, "Century" + t.substr(9));
  if (is("CUBICINCHES")) return Fix(c, t, "CubicInch");
  if (is("INCHES")) return Fix(c, t, "Inch");
  if (is("SQUAREINCHES")) return Fix(c, t, "SquareInch");
  if (is("IN")) return Fix(c, t, "Inch");
}

// Rounded to single precision, greater than 1. A double beyond the float
// range must not be converted (that is undefined); it would round to an
// infinity, which exceeds 1 when positive.
bool ExceedsOneInSinglePrecision(double amount) {
  if (amount > std::numeric_limits<float>::max()) return true;
  if (amount < -std::numeric_limits<float>::max()) return false;
  return static_cast<float>(amount) > 1;
}

}  // namespace

void ChooseUnitNameForm(Conversion& c, double value) {
  if (!(value > 1)) {
    c.PluralSuffix.clear();
    c.PluralEnding.clear();
  }
  std::string name = base::UpperCase(c.UnitDisplay);
  IrregularPlurals(c, name);
  if (name.ends_with("MASS")) c.PluralEnding.clear();
  if (name == "LUX") {
    c.UnitDisplay = "Lux";
    c.PluralEnding.clear();
  }
  if (name == "HERTZ" && c.PluralEnding == "s") {
    c.UnitDisplay = "Hertz";
    c.PluralEnding.clear();
  }
  if (name == "CENTURY" && c.PluralEnding == "s") {
    c.UnitDisplay = "Centuries";
    c.PluralEnding.clear();
  }
  if (name == "CENTURY" && value > 1) {
    c.UnitDisplay = "Centuries";
    c.PluralSuffix.clear();
    c.PluralEnding.clear();
  }
  if (name == "SIEMENS" && c.PluralEnding == "s") {
    c.UnitDisplay = "Siemens";
    c.PluralEnding.clear();
  }
  // A name that already ends in "ss" (Gauss, the mass names) takes no
  // plural s from the number: "2 Gausss" could not even be typed back.
  if (name.ends_with("SS") && c.PluralEnding.empty()) c.PluralSuffix.clear();
  if (!c.PluralEnding.empty()) c.PluralSuffix = c.PluralEnding;
}

// Every term is shown, in the order typed: the terms ahead of PER with the
// plural on the last of them, then PER and the terms after it. With one
// term on each side this is the numerator, PER and the last term.
// Texts are assigned and appended to, not built from temporaries, so that
// the strings keep their room from one term to the next.
void ComposeUnitsDisplay(Conversion& c, Session& session, double PerSign) {
  bool source = c.ConversionSide > 0;
  std::string& numerator = source ? c.SourceNumeratorText : c.TargetNumeratorText;
  std::string& units = source ? session.SourceUnitsText : session.TargetUnitsText;
  if (PerSign > 0) {
    if (!source) session.TargetTermsBefore = c.TermsBefore.size();
    numerator.assign(c.TermsBefore).append(c.PrefixDisplay).append(c.UnitDisplay);
    numerator.append(source ? c.PluralSuffix : c.PluralEnding).append(c.PowerText);
    units.assign(numerator);
    c.TermsBefore.append(c.PrefixDisplay).append(c.SingularDisplay).append(c.PowerText);
    c.TermsBefore += ' ';
  } else {
    if (!c.PerTerms.empty()) c.PerTerms += ' ';
    c.PerTerms.append(c.PrefixDisplay).append(c.UnitDisplay).append(c.PowerText);
    units.assign(numerator).append(" PER ").append(c.PerTerms);
  }
  if (source) session.QuantityEcho.assign(c.NumberText).append(session.SourceUnitsText);
  c.PrefixDisplay.clear();
  c.UnitDisplay.clear();
  c.SingularDisplay.clear();
  c.PowerText.clear();
  c.PluralEnding.clear();
}

namespace {

// The target text from its last term ahead of PER: the part that agrees
// with the result. Worked on in place when there is no term ahead of it.
template <class Agree>
void OnAgreeingTerm(Session& session, Agree agree) {
  std::string& text = session.TargetUnitsText;
  std::size_t before = std::min(session.TargetTermsBefore, text.size());
  if (before == 0) return agree(text);
  std::string t = text.substr(before);
  agree(t);
  text.replace(before, std::string::npos, t);
}

void AdjustAgreeingTerm(Conversion& c, std::string& t) {
  double amount = c.Amount;
  if (ExceedsOneInSinglePrecision(amount)) {
    c.TargetPluralSuffix = "s";
    if (BeginsWithLetters(t, "CENTURY"))
      Fix(c, t, "Centuries" + t.substr(7));
    else if (SameLetters(t, "CUBICINCH"))
      Fix(c, t, "CubicInches");
    else if (SameLetters(t, "INCH"))
      Fix(c, t, "Inches");
    else if (SameLetters(t, "SQUAREINCH"))
      Fix(c, t, "SquareInches");
  } else if (!(amount > 1) || c.PluralFixed == 1) {
    c.TargetPluralSuffix.clear();
    if (SameLetters(t, "IN")) t = "Inch";
  }
  if (amount > 1)
    PluralTargetForms(c, t);
  else
    SingularTargetForms(c, t);
}

// Only the first word group is made to agree: its final s is taken away
// for an amount up to 1, or the plural s put in after it.
void AgreePlural(Conversion& c, std::string& t) {
  double amount = c.Amount;
  // With no unit before PER there is no word to agree: " PER Hour" must not
  // become " PERs Hour", which could not be typed back.
  std::string first_word = base::UpperCase(t.substr(0, t.find_first_of(" ^")));
  std::size_t n = first_word.empty() || first_word == "PER" ? 0 : t.size();
  for (std::size_t p = 3; p <= n + 1 && n > 0; ++p) {  // positions counted from 1
    if (p <= n && t[p - 1] != '^' && t[p - 1] != ' ') continue;
    char before = t[p - 2];
    if (before == 's') {
      // A second s is the name's own (UnifiedAtomicMass): no plural ending
      // ever follows an s, and the name must read back as typed.
      bool own = p >= 4 && base::UpperCase(t[p - 3]) == 'S';
      if (!(amount > 1) && c.PluralFixed == 0 && !own) t.erase(p - 2, 1);
      break;
    }
    if (c.PluralFixed == 0) {
      t.insert(p - 1, c.TargetPluralSuffix);
      break;
    }
    if (!(amount > 1)) break;
  }
  c.TargetPluralSuffix.clear();
  c.PluralFixed = 0;
}

}  // namespace

void AdjustTargetNameForm(Conversion& c, Session& session) {
  OnAgreeingTerm(session, [&c](std::string& t) { AdjustAgreeingTerm(c, t); });
}

void AgreeTargetPlural(Conversion& c, Session& session) {
  OnAgreeingTerm(session, [&c](std::string& t) { AgreePlural(c, t); });
}

}  // namespace parse
