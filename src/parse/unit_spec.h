#pragma once
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "parse/question.h"
#include "parse/state.h"

namespace parse {

struct UnitSpecFailure {
  // MixedPart is no fault of the text: a number stands after the units of a
  // quantity, beginning its next part (5 FEET 3 INCHES). `term` is that
  // number's term and `rest` the text after it; a caller that takes no
  // mixed quantity shows it as the undefined term it is to the rules.
  enum class Kind { PowerError, UndefinedTerm, MixedPart };
  Kind kind;
  std::string term;  // as typed for a power error; as analysed for an undefined term
  std::string rest;  // the unit text after the term (undefined term only)
  // The term as typed, with any power, where it named no unit; empty for a
  // PER or / out of place.
  std::string typed = {};
  // The one message line, in screen codes.
  std::string Message() const;
};

// A number that begins a unit term as everyday notation reads it: a whole
// term that is a number (100, 2.5, 1E3), or digits glued to the unit they
// scale (100km). `length` is how much of the term it takes.
struct TermNumber {
  double value;
  std::string text;
  std::size_t length;
};
std::optional<TermNumber> NumberOfTerm(std::string_view term);

// Parses the unit text in InputLine (consumed) term by term, applying each
// term to Amount and the accumulated vector with conversion.ConversionSide,
// and builds the display texts. Returns the failure, if any; the texts stay
// as far as they were built. Arithmetic faults are base::RuntimeFault.
std::optional<UnitSpecFailure> ParseUnitSpec(std::string& InputLine, Conversion& conversion,
                                             Echo& echo, const ReadingRules& rules,
                                             const catalogue::UnitCatalogue& units,
                                             QuestionAnswerer& answerer);

}  // namespace parse
