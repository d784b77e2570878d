#pragma once
// The values a conversion is read into: how unit texts are read (for a
// whole run), the texts a conversion restates, and the working state of
// one conversion.
#include <optional>
#include <string>

#include "catalogue/dimension_vector.h"
#include "catalogue/exact_factor.h"

namespace parse {

// How unit texts are read, the same for every line of a run.
struct ReadingRules {
  // Whole spellings that the rules lose are put right (off only to check
  // what the rules alone give).
  bool Mends = true;
  // Everyday notation is read where the rules refuse a text (off for the
  // rules' own vocabulary alone: --strict). The term analysis never reads
  // it: the forms are tried on terms it has refused, each term of their
  // reading analysed as if typed.
  bool Everyday = true;
};

// The texts a conversion restates, built as its two sides are parsed.
struct Echo {
  std::string QuantityEcho;
  std::string SourceUnitsText;
  std::string TargetUnitsText;
  // How much of TargetUnitsText is terms ahead of the one that agrees with
  // the result.
  std::size_t TargetTermsBefore = 0;
};

// The side of the conversion a unit text is parsed for: the source's terms
// divide the amount by their factors and add their exponents, the target's
// do the opposite.
enum class Side { Source, Target };

inline double SignOf(Side side) { return side == Side::Source ? 1 : -1; }

// The texts the display forms build from the unit terms: pieces of the term
// being parsed, and what its side holds so far.
struct TermTexts {
  std::string PrefixDisplay;
  std::string UnitDisplay;
  std::string PowerText;
  std::string PluralSuffix;
  std::string PluralEnding;
  std::string TargetPluralSuffix;
  std::string SourceNumeratorText;
  std::string TargetNumeratorText;
  // The side being parsed: its terms before the last one ahead of PER, in
  // their singular forms, each with a blank after it; and its terms after
  // PER, joined by blanks.
  std::string TermsBefore;
  std::string PerTerms;
  std::string SingularDisplay;  // the unit's name in the singular

  // Empties every text, keeping its room.
  void Clear() {
    for (std::string* text : {&PrefixDisplay, &UnitDisplay, &PowerText, &PluralSuffix,
                              &PluralEnding, &TargetPluralSuffix, &SourceNumeratorText,
                              &TargetNumeratorText, &TermsBefore, &PerTerms, &SingularDisplay})
      text->clear();
  }
  bool operator==(const TermTexts&) const = default;
};

// What one conversion holds while its two sides are parsed.
struct Conversion {
  double Amount = 0;
  // Amount is Start times Scale, rounded once: the factors of the terms
  // so far as the catalogue writes them, so that exact ratios stay exact.
  double Start = 0;
  catalogue::ExactScale Scale;
  catalogue::DimensionVector Vector;  // the accumulated dimensions
  Side ConversionSide = Side::Source;
  std::string NumberText;
  // Its leading number, read once for both sides' plural forms; whoever
  // gives NumberText a new text empties it.
  std::optional<double> TypedNumber;
  bool MoneyFlag = false;    // a currency term: the result rounds as money
  bool PluralFixed = false;  // the term's name takes no plural
  bool RatesUsed = false;    // a term's factor is a rates file's rate
  TermTexts texts;

  // Cleared before every CONVERT WHAT? line is read, to what a new one
  // holds; the texts keep their room for the next line.
  void Reset() {
    Amount = 0;
    Start = 0;
    Scale = {};
    Vector.Clear();
    ConversionSide = Side::Source;
    MoneyFlag = false;
    PluralFixed = false;
    RatesUsed = false;
    NumberText.clear();
    texts.Clear();
    TypedNumber.reset();
  }
  bool operator==(const Conversion&) const = default;
};

}  // namespace parse
