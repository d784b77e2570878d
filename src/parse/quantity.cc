#include "parse/quantity.h"

#include "parse/expression.h"
#include "console/text_case.h"

namespace parse {
namespace {

bool EndsWith(std::string_view upper, std::string_view tail) {
  return upper.size() >= tail.size() && upper.substr(upper.size() - tail.size()) == tail;
}

// Keeps only quantity characters before the first blank.
void FilterQuantity(std::string& line) {
  std::size_t blank = line.find(' ');
  std::string head = line.substr(0, blank);
  std::string kept;
  for (char c : head)
    if (AllowedQuantityCharacters.find(c) != std::string_view::npos) kept += c;
  line = kept + (blank == std::string::npos ? std::string() : line.substr(blank));
}

void ExpandCubicCentimetres(std::string& line) {
  if (EndsWith(console::UpperCase(line), "CCS"))
    line.replace(line.size() - 3, 3, "CentiMetres^3");
  if (EndsWith(console::UpperCase(line), "CC"))
    line.replace(line.size() - 2, 2, "CentiMetre^3");
}

std::optional<TemperatureScale> TemperatureOf(const std::string& line) {
  std::string upper = console::UpperCase(line);
  // The long names KELVIN and RANKINE are accepted too: the guidance screen
  // advertises them as K[elvin] and R[ankine].
  if (EndsWith(upper, " C") || EndsWith(upper, "CELSIUS")) return TemperatureScale::Celsius;
  if (EndsWith(upper, " K") || EndsWith(upper, "KELVIN")) return TemperatureScale::Kelvin;
  if (EndsWith(upper, " F") || EndsWith(upper, "FAHRENHEIT"))
    return TemperatureScale::Fahrenheit;
  if (EndsWith(upper, " R") || EndsWith(upper, "RANKINE")) return TemperatureScale::Rankine;
  return std::nullopt;
}

QuantityAnalysis Parsed(QuantityOutcome success, std::optional<UnitSpecFailure> failure) {
  if (failure) return {QuantityOutcome::UnitFailure, {}, std::move(failure)};
  return {success, {}, std::nullopt};
}

}  // namespace

void RemoveUnderscores(std::string& line) {
  if (line.size() < 2) return;
  std::string out(1, line[0]);
  for (std::size_t i = 1; i < line.size(); ++i)
    if (line[i] != '_') out += line[i];
  line = out;
}

QuantityAnalysis AnalyseQuantityLine(std::string& InputLine, Conversion& conversion,
                                     Session& session, const catalogue::UnitCatalogue& units,
                                     console::Console& console) {
  RemoveUnderscores(InputLine);
  session.EnteredLine = InputLine;
  FilterQuantity(InputLine);

  std::size_t blank = InputLine.find(' ');
  if (blank == std::string::npos || blank + 1 >= InputLine.size())
    return {QuantityOutcome::InputError, {}, std::nullopt};

  session.QuantityEcho = InputLine;
  session.SourceUnitsText = InputLine.substr(blank + 1);
  conversion.NumberText = InputLine.substr(0, blank + 1);

  ExpandCubicCentimetres(InputLine);
  if (auto scale = TemperatureOf(InputLine))
    return {QuantityOutcome::Temperature, *scale, std::nullopt};

  if (InputLine.front() == '?') {
    InputLine.erase(0, 1);
    conversion.ConversionSide = 1;
    return Parsed(QuantityOutcome::DimensionRequest,
                  ParseUnitSpec(InputLine, conversion, session, units, console));
  }
  if (InputLine.front() == '-') {
    session.QuantityEcho = session.LastConvertedEcho;
    return {QuantityOutcome::NegativeSign, {}, std::nullopt};
  }

  EvaluateExpression(InputLine, conversion.Amount, console.screen());
  if (conversion.Amount == 0) return {QuantityOutcome::ZeroQuantity, {}, std::nullopt};

  blank = InputLine.find(' ');
  InputLine = blank == std::string::npos ? std::string() : InputLine.substr(blank + 1);
  conversion.ConversionSide = 1;
  return Parsed(QuantityOutcome::Conversion,
                ParseUnitSpec(InputLine, conversion, session, units, console));
}

}  // namespace parse
