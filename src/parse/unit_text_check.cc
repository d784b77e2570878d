#include "parse/unit_text_check.h"

#include <string>

#include "base/fault.h"
#include "parse/question.h"
#include "parse/unit_spec.h"

namespace parse {

bool CatalogueUnitCheck::ReadsAsUnits(std::string_view text) const {
  std::string line(text);
  RemoveUnderscores(line);
  if (line.find_first_not_of(" \t") == std::string::npos) return false;
  Conversion conversion;
  conversion.Amount = 1;
  conversion.NumberText = "1 ";
  Echo echo;
  DefaultAnswers answers;
  try {
    return !ParseUnitSpec(line, conversion, echo, rules_, units_, answers).has_value();
  } catch (const base::RuntimeFault&) {
    return false;  // too large to say: "in" stays the inch
  }
}

}  // namespace parse
