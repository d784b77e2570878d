#include "parse/quantity.h"

#include <algorithm>

#include "parse/expression.h"
#include "console/text_case.h"

namespace parse {
namespace {

bool EndsWith(std::string_view upper, std::string_view tail) {
  return upper.size() >= tail.size() && upper.substr(upper.size() - tail.size()) == tail;
}

// Keeps only quantity characters before the first blank.
void FilterQuantity(std::string& line) {
  auto head_end = line.begin() + static_cast<std::ptrdiff_t>(std::min(line.find(' '), line.size()));
  auto refused = [](char c) { return AllowedQuantityCharacters.find(c) == std::string_view::npos; };
  line.erase(std::remove_if(line.begin(), head_end, refused), head_end);
}

// Only the last three letters are looked at, in capitals.
std::string LastLetters(const std::string& line) {
  return console::UpperCase(std::string_view(line).substr(line.size() - std::min<std::size_t>(3, line.size())));
}

void ExpandCubicCentimetres(std::string& line) {
  if (EndsWith(LastLetters(line), "CCS"))
    line.replace(line.size() - 3, 3, "CentiMetres^3");
  if (EndsWith(LastLetters(line), "CC"))
    line.replace(line.size() - 2, 2, "CentiMetre^3");
}

std::optional<TemperatureScale> TemperatureOf(const std::string& line) {
  // The longest ending tested is FAHRENHEIT.
  std::string upper = console::UpperCase(
      std::string_view(line).substr(line.size() - std::min<std::size_t>(10, line.size())));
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

// The first character stays whatever it is.
void RemoveUnderscores(std::string& line) {
  if (line.size() < 2) return;
  line.erase(std::remove(line.begin() + 1, line.end(), '_'), line.end());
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
