#pragma once
// State of a run: what lives for the whole run (Session) and the working
// state of one input (Conversion).
#include <string>

#include "catalogue/dimension_vector.h"
#include "parse/term_memo.h"

namespace parse {

class QuestionListener;

inline constexpr double kDefaultExchangeRate = 1.344;

struct Session {
  std::string QuantityEcho;
  std::string TargetUnitsText;
  std::string SourceUnitsText;
  std::string ReuseText;
  std::string RawAnswer;
  std::string AbsAnswer;
  std::string LastConvertedEcho;
  std::string EnteredLine;
  bool FirstPass = true;
  double ExchangeRate = kDefaultExchangeRate;
  TermMemo Terms;  // the unit terms analysed so far
};

struct Conversion {
  double Amount = 0;
  catalogue::DimensionVector Vector;  // the accumulated dimensions
  double ConversionSide = 1;
  std::string NumberText;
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
  // Told of the questions this input asks (a headless run reports them).
  QuestionListener* Questions = nullptr;

  // Cleared before every CONVERT WHAT? line is read.
  void Reset() { *this = Conversion{}; }
};

}  // namespace parse
