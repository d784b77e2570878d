#pragma once
// From a CONVERT WHAT? line to a quantity with parsed units, or to the
// route the line takes instead.
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "parse/state.h"
#include "parse/temperature_scale.h"
#include "parse/unit_spec.h"

namespace parse {

enum class QuantityOutcome {
  Conversion,        // Amount evaluated, source units parsed: ask CONVERT TO?
  Temperature,       // the line ends with a temperature scale
  DimensionRequest,  // "?" and units, parsed: report the dimensions
  InputError,        // no blank before the last character
  NegativeSign,      // a leading "-" on a line that is no temperature
  ZeroQuantity,      // the quantity is 0, missing or badly bracketed
  UnitFailure,       // a unit term could not be resolved
};

struct QuantityAnalysis {
  QuantityOutcome outcome;
  TemperatureScale scale = TemperatureScale::Celsius;
  std::optional<UnitSpecFailure> failure;
};

inline constexpr std::string_view AllowedQuantityCharacters = "{[(0123456789.dDeE^*/\\+-)]}?";

QuantityAnalysis AnalyseQuantityLine(std::string& InputLine, Conversion& conversion,
                                     Session& session, const catalogue::UnitCatalogue& units,
                                     console::Console& console);

// The scale a line ending with a temperature scale is read in, if any.
std::optional<TemperatureScale> TemperatureOfLine(const std::string& line);

// Deletes every underscore from the second character on.
void RemoveUnderscores(std::string& line);

}  // namespace parse
