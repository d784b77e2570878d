#include "parse/display_forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "base/text_case.h"

namespace parse {
namespace {

using base::BeginsWithLetters;
using base::SameLetters;

// ---------------------------------------------------------------------------
// Source and target names as the typed number asks: rows tried in order,
// each that holds applying in turn, on the name as the catalogue spells it.

enum class NameTest { kWhole, kEnds };
enum class When {
  kAlways,
  kSuffixS,      // PluralSuffix is "s"
  kNoSuffixS,    // ... is not
  kEndingS,      // PluralEnding is "s"
  kNeitherS,     // PluralEnding and PluralSuffix both empty
  kEitherS,      // either of them is "s"
  kPlural,       // the number exceeds 1
  kEndingEmpty,  // PluralEnding empty
};

struct NameForm {
  NameTest test;
  std::string_view name;  // in capitals
  When when;
  std::string_view shown;  // empty: the name is kept
  bool clear_suffix = false;
  bool clear_ending = false;
};

constexpr NameTest kWholeName = NameTest::kWhole, kNameEnds = NameTest::kEnds;

// clang-format off
constexpr NameForm kNameForms[] = {
  // The foot family's irregular plural; the singular takes no ending.
  {kWholeName, "FOOT",       When::kSuffixS,   "Feet",       true, true},
  {kWholeName, "BOARDFOOT",  When::kSuffixS,   "BoardFeet",  true, true},
  {kWholeName, "CUBICFOOT",  When::kSuffixS,   "CubicFeet",  true, true},
  {kWholeName, "SQUAREFOOT", When::kSuffixS,   "SquareFeet", true, true},
  {kWholeName, "BOARDFOOT",  When::kNoSuffixS, "",           false, true},
  {kWholeName, "CUBICFOOT",  When::kNoSuffixS, "",           false, true},
  {kWholeName, "SQUAREFOOT", When::kNoSuffixS, "",           false, true},
  // The inch family.
  {kWholeName, "CUBICINCH",  When::kNeitherS,  "CubicInch"},
  {kWholeName, "CUBICINCH",  When::kEitherS,   "CubicInches",  true, true},
  {kWholeName, "INCH",       When::kNeitherS,  "Inch"},
  {kWholeName, "INCH",       When::kEitherS,   "Inches",       true, true},
  {kWholeName, "SQUAREINCH", When::kNeitherS,  "SquareInch"},
  {kWholeName, "SQUAREINCH", When::kEitherS,   "SquareInches", true, true},
  // Names whose own letters would take no ending.
  {kNameEnds,  "MASS",       When::kAlways,    "",          false, true},
  {kWholeName, "LUX",        When::kAlways,    "Lux",       false, true},
  {kWholeName, "HERTZ",      When::kEndingS,   "Hertz",     false, true},
  {kWholeName, "CENTURY",    When::kEndingS,   "Centuries", false, true},
  {kWholeName, "CENTURY",    When::kPlural,    "Centuries", true, true},
  {kWholeName, "SIEMENS",    When::kEndingS,   "Siemens",   false, true},
  // A name that already ends in "ss" (Gauss, the mass names) takes no
  // plural s from the number: "2 Gausss" could not even be typed back.
  {kNameEnds,  "SS",         When::kEndingEmpty, "",        true, false},
};
// clang-format on

constexpr std::array<bool, 256> kNameFormLastLetters = [] {
  std::array<bool, 256> last{};
  for (const NameForm& form : kNameForms) last[static_cast<uint8_t>(form.name.back())] = true;
  return last;
}();

bool Holds(When when, const Conversion& c, double value) {
  switch (when) {
    case When::kAlways: return true;
    case When::kSuffixS: return c.texts.PluralSuffix == "s";
    case When::kNoSuffixS: return c.texts.PluralSuffix != "s";
    case When::kEndingS: return c.texts.PluralEnding == "s";
    case When::kNeitherS: return c.texts.PluralEnding.empty() && c.texts.PluralSuffix.empty();
    case When::kEitherS: return c.texts.PluralEnding == "s" || c.texts.PluralSuffix == "s";
    case When::kPlural: return value > 1;
    case When::kEndingEmpty: return c.texts.PluralEnding.empty();
  }
  return false;
}

// ---------------------------------------------------------------------------
// Target texts as the result asks: the first row that holds rewrites the
// text to a fixed form, which then needs no plural s.

enum class TextTest {
  kBegins,       // its beginning: the rest of the text is kept after the form
  kLeadingWord,  // its first word (up to a blank or "^"): the rest is kept
};

struct TargetForm {
  TextTest test;
  std::string_view text;  // in capitals
  std::string_view shown;
  bool needs_plural_s = false;  // only while TargetPluralSuffix is "s"
};

constexpr TextTest kTextBegins = TextTest::kBegins, kLeadingWord = TextTest::kLeadingWord;

// The agreeing term is compared as a word, up to a blank or its power, so
// that Inch^3 becomes Inches^3 and Inches^2 Inch^2 as Inch and Inches do.
// clang-format off
// An amount that exceeds 1 in single precision.
constexpr TargetForm kExceedsOneForms[] = {
  {kTextBegins,  "CENTURY",    "Centuries"},
  {kLeadingWord, "CUBICINCH",  "CubicInches"},
  {kLeadingWord, "INCH",       "Inches"},
  {kLeadingWord, "SQUAREINCH", "SquareInches"},
};
// An amount greater than 1. The foot itself, not the units whose names
// begin with it (FootCandle, FootPoundal).
constexpr TargetForm kPluralForms[] = {
  {kLeadingWord, "FOOT",       "Feet"},
  {kLeadingWord, "FT",         "Feet"},
  {kLeadingWord, "BOARDFOOT",  "BoardFeet"},  {kLeadingWord, "BOARDFT",  "BoardFeet"},
  {kLeadingWord, "CUBICFOOT",  "CubicFeet"},  {kLeadingWord, "CUBICFT",  "CubicFeet"},
  {kLeadingWord, "SQUAREFOOT", "SquareFeet"}, {kLeadingWord, "SQUAREFT", "SquareFeet"},
  {kLeadingWord, "IN",         "Inches", true},
  {kLeadingWord, "INS",        "Inches"},
};
// An amount up to 1.
constexpr TargetForm kSingularForms[] = {
  {kLeadingWord, "FEET",         "Foot"},       {kLeadingWord, "FT",       "Foot"},
  {kLeadingWord, "BOARDFEET",    "BoardFoot"},  {kLeadingWord, "BOARDFT",  "BoardFoot"},
  {kLeadingWord, "CUBICFEET",    "CubicFoot"},  {kLeadingWord, "CUBICFT",  "CubicFoot"},
  {kLeadingWord, "SQUAREFEET",   "SquareFoot"}, {kLeadingWord, "SQUAREFT", "SquareFoot"},
  {kTextBegins,  "CENTURIES",    "Century"},
  {kLeadingWord, "CUBICINCHES",  "CubicInch"},
  {kLeadingWord, "INCHES",       "Inch"},
  {kLeadingWord, "SQUAREINCHES", "SquareInch"},
  {kLeadingWord, "IN",           "Inch"},
};
// clang-format on

// Where the kept rest of the text begins when the row holds, or npos. The
// text is compared without a copy in capitals: this runs for every term.
std::size_t Matches(const TargetForm& form, std::string_view t) {
  switch (form.test) {
    case TextTest::kBegins:
      return BeginsWithLetters(t, form.text) ? form.text.size() : std::string::npos;
    case TextTest::kLeadingWord: {
      std::size_t n = form.text.size();
      bool word = BeginsWithLetters(t, form.text) && base::UnitWordEnd(t, n) == n;
      return word ? n : std::string::npos;
    }
  }
  return std::string::npos;
}

// The first letters of the three tables' texts: a text beginning with any
// other meets none of their rows.
constexpr std::array<bool, 256> kTargetFormFirstLetters = [] {
  std::array<bool, 256> first{};
  for (std::span<const TargetForm> forms : {std::span<const TargetForm>(kExceedsOneForms),
                                            std::span<const TargetForm>(kPluralForms),
                                            std::span<const TargetForm>(kSingularForms)})
    for (const TargetForm& form : forms) first[static_cast<uint8_t>(form.text[0])] = true;
  return first;
}();

void ApplyFirstForm(std::span<const TargetForm> forms, Conversion& c, std::string& t) {
  if (t.empty() || !kTargetFormFirstLetters[static_cast<uint8_t>(base::UpperCase(t[0]))]) return;
  for (const TargetForm& form : forms) {
    if (form.needs_plural_s && c.texts.TargetPluralSuffix != "s") continue;
    std::size_t rest = Matches(form, t);
    if (rest == std::string::npos) continue;
    t.replace(0, rest, form.shown);
    c.texts.TargetPluralSuffix.clear();
    c.PluralFixed = true;
    return;
  }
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

void ChooseUnitNameForm(Conversion& c, std::string_view name, double value) {
  c.texts.UnitDisplay = name;
  if (!(value > 1)) {
    c.texts.PluralSuffix.clear();
    c.texts.PluralEnding.clear();
  }
  // Every row compares the name's last letter: most names meet none.
  const bool any = !name.empty() && kNameFormLastLetters[static_cast<uint8_t>(base::UpperCase(name.back()))];
  for (const NameForm& form : any ? std::span<const NameForm>(kNameForms) : std::span<const NameForm>()) {
    bool named = form.test == NameTest::kWhole ? SameLetters(name, form.name)
                                               : base::EndsWithLetters(name, form.name);
    if (!named || !Holds(form.when, c, value)) continue;
    if (!form.shown.empty()) c.texts.UnitDisplay = form.shown;
    if (form.clear_suffix) c.texts.PluralSuffix.clear();
    if (form.clear_ending) c.texts.PluralEnding.clear();
  }
  if (!c.texts.PluralEnding.empty()) c.texts.PluralSuffix = c.texts.PluralEnding;
}

// Every term is shown, in the order typed: the terms ahead of PER with the
// plural on the last of them, then PER and the terms after it. With one
// term on each side this is the numerator, PER and the last term.
// Texts are assigned and appended to, not built from temporaries, so that
// the strings keep their room from one term to the next.
void ComposeUnitsDisplay(Conversion& c, Echo& echo, double PerSign) {
  bool source = c.ConversionSide == Side::Source;
  std::string& numerator = source ? c.texts.SourceNumeratorText : c.texts.TargetNumeratorText;
  std::string& units = source ? echo.SourceUnitsText : echo.TargetUnitsText;
  if (PerSign > 0) {
    if (!source) echo.TargetTermsBefore = c.texts.TermsBefore.size();
    numerator.assign(c.texts.TermsBefore).append(c.texts.PrefixDisplay).append(c.texts.UnitDisplay);
    numerator.append(source ? c.texts.PluralSuffix : c.texts.PluralEnding).append(c.texts.PowerText);
    units.assign(numerator);
    c.texts.TermsBefore.append(c.texts.PrefixDisplay).append(c.texts.SingularDisplay).append(c.texts.PowerText);
    c.texts.TermsBefore += ' ';
  } else {
    if (!c.texts.PerTerms.empty()) c.texts.PerTerms += ' ';
    c.texts.PerTerms.append(c.texts.PrefixDisplay).append(c.texts.UnitDisplay).append(c.texts.PowerText);
    units.assign(numerator).append(" PER ").append(c.texts.PerTerms);
  }
  if (source) echo.QuantityEcho.assign(c.NumberText).append(echo.SourceUnitsText);
  c.texts.PrefixDisplay.clear();
  c.texts.UnitDisplay.clear();
  c.texts.SingularDisplay.clear();
  c.texts.PowerText.clear();
  c.texts.PluralEnding.clear();
}

void ComposeNumberDisplay(Conversion& c, Echo& echo, std::string_view number) {
  bool source = c.ConversionSide == Side::Source;
  const std::string& numerator = source ? c.texts.SourceNumeratorText : c.texts.TargetNumeratorText;
  std::string& units = source ? echo.SourceUnitsText : echo.TargetUnitsText;
  if (!c.texts.PerTerms.empty()) c.texts.PerTerms += ' ';
  c.texts.PerTerms.append(number);
  units.assign(numerator).append(" PER ").append(c.texts.PerTerms);
  if (source) echo.QuantityEcho.assign(c.NumberText).append(echo.SourceUnitsText);
}

namespace {

// The target text from its last term ahead of PER: the part that agrees
// with the result. Worked on in place when there is no term ahead of it.
template <class Agree>
void OnAgreeingTerm(Echo& echo, Agree agree) {
  std::string& text = echo.TargetUnitsText;
  std::size_t before = std::min(echo.TargetTermsBefore, text.size());
  if (before == 0) return agree(text);
  std::string t = text.substr(before);
  agree(t);
  text.replace(before, std::string::npos, t);
}

void AdjustAgreeingTerm(Conversion& c, std::string& t) {
  double amount = c.Amount;
  if (ExceedsOneInSinglePrecision(amount)) {
    c.texts.TargetPluralSuffix = "s";
    ApplyFirstForm(kExceedsOneForms, c, t);
  } else if (!(amount > 1) || c.PluralFixed) {
    c.texts.TargetPluralSuffix.clear();
    if (SameLetters(t, "IN")) t = "Inch";
  }
  ApplyFirstForm(amount > 1 ? std::span<const TargetForm>(kPluralForms)
                            : std::span<const TargetForm>(kSingularForms),
                 c, t);
}

// Only the first word group is made to agree: its final s is taken away
// for an amount up to 1, or the plural s put in after it.
void AgreePlural(Conversion& c, std::string& t) {
  double amount = c.Amount;
  // With no unit before PER there is no word to agree: " PER Hour" must not
  // become " PERs Hour", which could not be typed back.
  const std::string_view first_word = std::string_view(t).substr(0, base::UnitWordEnd(t));
  std::size_t n = first_word.empty() || SameLetters(first_word, "PER") ? 0 : t.size();
  for (std::size_t p = 3; p <= n + 1 && n > 0; ++p) {  // positions counted from 1
    if (p <= n && t[p - 1] != '^' && t[p - 1] != ' ') continue;
    char before = t[p - 2];
    if (before == 's') {
      // A second s is the name's own (UnifiedAtomicMass): no plural ending
      // ever follows an s, and the name must read back as typed.
      bool own = p >= 4 && base::UpperCase(t[p - 3]) == 'S';
      if (!(amount > 1) && !c.PluralFixed && !own) t.erase(p - 2, 1);
      break;
    }
    if (!c.PluralFixed) {
      t.insert(p - 1, c.texts.TargetPluralSuffix);
      break;
    }
    if (!(amount > 1)) break;
  }
  c.texts.TargetPluralSuffix.clear();
  c.PluralFixed = false;
}

}  // namespace

void AdjustTargetNameForm(Conversion& c, Echo& echo) {
  OnAgreeingTerm(echo, [&c](std::string& t) { AdjustAgreeingTerm(c, t); });
}

void AgreeTargetPlural(Conversion& c, Echo& echo) {
  OnAgreeingTerm(echo, [&c](std::string& t) { AgreePlural(c, t); });
}

}  // namespace parse
