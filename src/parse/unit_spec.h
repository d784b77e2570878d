#pragma once
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "parse/question.h"
#include "parse/state.h"

namespace parse {

struct UnitSpecFailure {
  enum class Kind { PowerError, UndefinedTerm };
  Kind kind;
  std::string term;  // as typed for a power error; as analysed for an undefined term
  std::string rest;  // the unit text after the term (undefined term only)
  // The term as typed, with any power, where it named no unit; empty for a
  // PER or / out of place.
  std::string typed = {};
  // The one message line, in screen codes.
  std::string Message() const;
};

// Parses the unit text in InputLine (consumed) term by term, applying each
// term to Amount and the accumulated vector with conversion.ConversionSide,
// and builds the display texts. Returns the failure, if any; the texts stay
// as far as they were built. Arithmetic faults are base::RuntimeFault.
std::optional<UnitSpecFailure> ParseUnitSpec(std::string& InputLine, Conversion& conversion,
                                             Echo& echo, const ReadingRules& rules,
                                             const catalogue::UnitCatalogue& units,
                                             QuestionAnswerer& answerer);

}  // namespace parse
