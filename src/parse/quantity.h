#pragma once
// From a quantity line the reader found (a conversion, a temperature, a
// dimension request...) to a quantity with parsed units, or to the refusal
// the line meets instead.
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "parse/line_reader.h"
#include "parse/question.h"
#include "parse/state.h"
#include "parse/unit_spec.h"

namespace parse {

enum class QuantityOutcome {
  Conversion,        // Amount evaluated, source units parsed: ask CONVERT TO?
  Temperature,       // the line ends with a temperature scale
  TemperatureTarget, // a temperature "to" a target that is no scale
  QuantityCharacter, // the quantity holds a character no number has
  DecimalComma,      // a comma in the quantity that is no thousands separator
  DimensionRequest,  // "?" and units, parsed: report the dimensions
  InputError,        // no blank before the last character
  NegativeSign,      // a leading "-" on a line that is no temperature
  ZeroQuantity,      // the quantity is 0, missing or badly bracketed
  UnitFailure,       // a unit term could not be resolved
  QuantitySemicolon, // a ";" in the quantity's units: it joins a target's only
  MixedDimensions,   // a part of a mixed quantity differs from the first
};

struct QuantityAnalysis {
  QuantityOutcome outcome;
  TemperatureScale scale = TemperatureScale::Celsius;
  std::optional<UnitSpecFailure> failure;
  bool unpaired = false;  // ZeroQuantity: the brackets do not pair
  // MixedDimensions: the first part and the part that differs from it, as
  // typed, with their dimensions.
  std::string first_part = {}, part = {};
  catalogue::DimensionVector first_dimensions = {}, part_dimensions = {};
};

// For a line read as one of the quantity kinds. Sets the texts the
// conversion restates, and its amount and dimensions.
QuantityAnalysis AnalyseQuantityLine(const QuantityLine& read, Conversion& conversion,
                                     Echo& echo, const ReadingRules& rules,
                                     const catalogue::UnitCatalogue& units,
                                     QuestionAnswerer& answerer);

}  // namespace parse
