#include "parse/quantity.h"

#include "base/text_case.h"
#include "parse/expression.h"

namespace parse {
namespace {

using base::EndsWithLetters;

void ExpandCubicCentimetres(std::string& line) {
  if (EndsWithLetters(line, "CCS")) line.replace(line.size() - 3, 3, "CentiMetres^3");
  if (EndsWithLetters(line, "CC")) line.replace(line.size() - 2, 2, "CentiMetre^3");
}

QuantityAnalysis Parsed(QuantityOutcome success, std::optional<UnitSpecFailure> failure) {
  if (failure) return {QuantityOutcome::UnitFailure, {}, std::move(failure)};
  return {success, {}, std::nullopt};
}

// A quantity whose brackets hold blanks, (2 + 3) FEET, ends where its
// groups do, not at its first blank: the echo restates it whole, and its
// value, which no leading number shows, chooses the plural.
void RestateBracketedQuantity(const std::string& typed, const std::string& units,
                              Conversion& conversion, Echo& echo) {
  if (!typed.empty() && (typed[0] == '(' || typed[0] == '[' || typed[0] == '{'))
    conversion.TypedNumber = conversion.Amount;
  if (units.empty() || !typed.ends_with(units)) return;
  const std::size_t length = typed.size() - units.size();
  if (length <= conversion.NumberText.size()) return;
  conversion.NumberText.assign(typed, 0, length);
  conversion.TypedNumber = conversion.Amount;
  echo.SourceUnitsText = units;
}

}  // namespace

QuantityAnalysis AnalyseQuantityLine(const QuantityLine& read, Conversion& conversion,
                                     Echo& echo, const ReadingRules& rules,
                                     const catalogue::UnitCatalogue& units,
                                     QuestionAnswerer& answerer) {
  using Kind = QuantityLine::Kind;
  if (read.kind == Kind::InputError) return {QuantityOutcome::InputError, {}, std::nullopt};
  if (read.kind == Kind::TemperatureTarget)
    return {QuantityOutcome::TemperatureTarget, read.scale, std::nullopt};
  if (read.kind == Kind::QuantityCharacter)
    return {QuantityOutcome::QuantityCharacter, {}, std::nullopt};
  if (read.kind == Kind::DecimalComma) return {QuantityOutcome::DecimalComma, {}, std::nullopt};

  std::string line = read.quantity;
  std::size_t blank = line.find(' ');
  echo.QuantityEcho = line;
  echo.SourceUnitsText.assign(line, blank + 1);
  conversion.NumberText.assign(line, 0, blank + 1);
  conversion.TypedNumber.reset();

  ExpandCubicCentimetres(line);
  if (read.kind == Kind::Temperature) return {QuantityOutcome::Temperature, read.scale, std::nullopt};

  if (read.kind == Kind::DimensionRequest) {
    line.erase(0, 1);
    conversion.ConversionSide = Side::Source;
    return Parsed(QuantityOutcome::DimensionRequest,
                  ParseUnitSpec(line, conversion, echo, rules, units, answerer));
  }
  if (read.kind == Kind::NegativeSign) return {QuantityOutcome::NegativeSign, {}, std::nullopt};

  bool unpaired = false;
  EvaluateExpression(line, conversion.Amount, unpaired);
  if (conversion.Amount == 0) return {QuantityOutcome::ZeroQuantity, {}, std::nullopt, unpaired};

  blank = line.find(' ');
  line.erase(0, blank == std::string::npos ? std::string::npos : blank + 1);
  if (rules.Everyday) RestateBracketedQuantity(read.quantity, line, conversion, echo);
  conversion.ConversionSide = Side::Source;
  return Parsed(QuantityOutcome::Conversion,
                ParseUnitSpec(line, conversion, echo, rules, units, answerer));
}

}  // namespace parse
