/*
 * Turns a typed line into an amount with parsed source units, or into the outcome that sends it
 * elsewhere. The line is rewritten in place, and the session's echo and unit texts are copied out
 * between the rewrites, so the order of the steps decides what each copy holds. The expression is
 * evaluated only when no temperature scale, leading ? or leading - has claimed the line.
 */
#include "parse/quantity.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "parse/expression.h"
#include "base/text_case.h"

namespace parse {
namespace {

using base::EndsWithLetters;


// The quantity characters by code, so that each is checked in one look.
constexpr std::array<bool, 256> kAllowedInQuantity = [] {
  std::array<bool, 256> allowed{};
  // The cast keeps codes above 127 from becoming negative indexes where char is signed.
  for (char c : AllowedQuantityCharacters) allowed[static_cast<uint8_t>(c)] = true;
  return allowed;
}();

// Keeps only quantity characters before the first blank.
void FilterQuantity(std::string& line) {
  // Without a blank, find gives npos, and the cap makes the whole line the head. In 1,500 FEET
  // only the comma goes, since the unit text lies outside the range.
  auto head_end = line.begin() + static_cast<std::ptrdiff_t>(std::min(line.find(' '), line.size()));
  auto refused = [](char c) { return !kAllowedInQuantity[static_cast<uint8_t>(c)]; };
  line.erase(std::remove_if(line.begin(), head_end, refused), head_end);
}

void ExpandCubicCentimetres(std::string& line) {
  if (EndsWithLetters(line, "CCS")) line.replace(line.size() - 3, 3, "CentiMetres^3");
  if (EndsWithLetters(line, "CC")) line.replace(line.size() - 2, 2, "CentiMetre^3");
}

}  // namespace

// A one-letter scale needs a blank in front: 20 C is a temperature, 20 PARSEC is not.
std::optional<TemperatureScale> TemperatureOfLine(const std::string& line) {
  auto ends = [&line](std::string_view capitals) { return EndsWithLetters(line, capitals); };
  // The long names KELVIN and RANKINE are accepted too: the guidance screen
  // advertises them as K[elvin] and R[ankine].
  if (ends(" C") || ends("CELSIUS")) return TemperatureScale::Celsius;
  if (ends(" K") || ends("KELVIN")) return TemperatureScale::Kelvin;
  if (ends(" F") || ends("FAHRENHEIT")) return TemperatureScale::Fahrenheit;
  if (ends(" R") || ends("RANKINE")) return TemperatureScale::Rankine;
  return std::nullopt;
}

namespace {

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

  // A line refused here has already replaced EnteredLine, but the echo and the unit text still
  // hold their earlier values.
  std::size_t blank = InputLine.find(' ');
  if (blank == std::string::npos || blank + 1 >= InputLine.size())
    return {QuantityOutcome::InputError, {}, std::nullopt};

  session.QuantityEcho = InputLine;
  session.SourceUnitsText.assign(InputLine, blank + 1);
  conversion.NumberText.assign(InputLine, 0, blank + 1);
  conversion.TypedNumber.reset();

  ExpandCubicCentimetres(InputLine);
  // Tested ahead of the leading minus, so that -40 F is read as a temperature and not refused for
  // its sign.
  if (auto scale = TemperatureOfLine(InputLine))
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
  // Covers 5-5 as well as a pairing error, which the evaluation reports on the screen and returns
  // as 0.
  if (conversion.Amount == 0) return {QuantityOutcome::ZeroQuantity, {}, std::nullopt};

  // Reducing brackets moves the blank, so its place is found anew. It can vanish too: (2 3)
  // becomes 23, and the unit text is then empty.
  blank = InputLine.find(' ');
  InputLine.erase(0, blank == std::string::npos ? std::string::npos : blank + 1);
  conversion.ConversionSide = 1;
  return Parsed(QuantityOutcome::Conversion,
                ParseUnitSpec(InputLine, conversion, session, units, console));
}

}  // namespace parse
