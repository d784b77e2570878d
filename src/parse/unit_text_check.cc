#include "parse/unit_text_check.h"

#include <algorithm>
#include <string>

#include "base/fault.h"
#include "parse/question.h"
#include "parse/unit_spec.h"

namespace parse {

bool CatalogueUnitCheck::ReadsAsUnits(std::string_view text) const {
  if (!rules_.Everyday || text.find(';') == std::string_view::npos) return ReadsAsOneUnitText(text);
  for (std::size_t start = 0;;) {
    const std::size_t semicolon = std::min(text.find(';', start), text.size());
    if (!ReadsAsOneUnitText(text.substr(start, semicolon - start))) return false;
    if (semicolon == text.size()) return true;
    start = semicolon + 1;
  }
}

bool CatalogueUnitCheck::ReadsAsOneUnitText(std::string_view text) const {
  std::string line(text);
  RemoveUnderscores(line);
  if (line.find_first_not_of(" \t") == std::string::npos) return false;
  Conversion conversion;
  conversion.Amount = 1;
  conversion.NumberText = "1 ";
  Echo echo;
  DefaultAnswers answers;
  try {
    std::optional<UnitSpecFailure> failure = ParseUnitSpec(line, conversion, echo, rules_, units_, answers);
    // The parts of a mixed quantity (FT 11 IN) are units too: each part's
    // number is taken off and its units read on.
    while (failure && failure->kind == UnitSpecFailure::Kind::MixedPart) {
      const std::optional<TermNumber> number = NumberOfTerm(failure->term);
      if (!number) return false;
      line = failure->term.substr(number->length) + failure->rest;
      conversion = Conversion();
      conversion.Amount = number->value;
      conversion.NumberText = number->text + " ";
      failure = ParseUnitSpec(line, conversion, echo, rules_, units_, answers);
    }
    return !failure.has_value();
  } catch (const base::RuntimeFault&) {
    return false;  // too large to say: "in" stays the inch
  }
}

}  // namespace parse
