#pragma once
// State of a run: what lives for the whole run (Session) and the working
// state of one input (Conversion).
#include <optional>
#include <string>

#include "base/default_rate.h"
#include "catalogue/dimension_vector.h"

namespace parse {

class QuestionListener;

struct Session {
  std::string QuantityEcho;
  std::string TargetUnitsText;
  std::string SourceUnitsText;
  std::string ReuseText;
  std::string RawAnswer;
  std::string AbsAnswer;
  std::string LastConvertedEcho;
  std::string EnteredLine;
  // How much of TargetUnitsText is terms ahead of the one that agrees with
  // the result.
  std::size_t TargetTermsBefore = 0;
  bool FirstPass = true;
  double ExchangeRate = base::kDefaultExchangeRate;
  // Whole spellings that the rules lose are put right (off only to check
  // what the rules alone give).
  bool Mends = true;
  // Everyday notation is read where the rules refuse a text (off for the
  // rules' own vocabulary alone: --strict). The term analysis never reads
  // it: the forms are tried on terms it has refused, each term of their
  // reading analysed as if typed.
  bool Everyday = true;
  // A "QUANTITY to TARGET" line typed at CONVERT WHAT? is split there.
  bool SplitLines = true;
};

struct Conversion {
  double Amount = 0;
  catalogue::DimensionVector Vector;  // the accumulated dimensions
  double ConversionSide = 1;
  std::string NumberText;
  // Its leading number, read once for both sides' plural forms; whoever
  // gives NumberText a new text empties it.
  std::optional<double> TypedNumber;
  int MoneyFlag = 0;
  int PluralFixed = 0;
  // Pieces of the unit term being parsed, for the display forms.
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
  // Told of the questions this input asks (a headless run reports them).
  QuestionListener* Questions = nullptr;

  // Cleared before every CONVERT WHAT? line is read, to what a new one
  // holds; the texts keep their room for the next line.
  void Reset() {
    Amount = 0;
    Vector.Clear();
    ConversionSide = 1;
    MoneyFlag = 0;
    PluralFixed = 0;
    for (std::string* text : {&NumberText, &PrefixDisplay, &UnitDisplay, &PowerText, &PluralSuffix,
                              &PluralEnding, &TargetPluralSuffix, &SourceNumeratorText,
                              &TargetNumeratorText, &TermsBefore, &PerTerms, &SingularDisplay})
      text->clear();
    TypedNumber.reset();
    Questions = nullptr;
  }
  bool operator==(const Conversion&) const = default;
};

}  // namespace parse
