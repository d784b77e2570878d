#include "convert/temperature.h"

#include <array>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "format/number_text.h"
#include "format/read_number.h"

namespace convert {
namespace {

constexpr std::string_view kZeroMask = "################,.####";
constexpr std::string_view kSignedMask = "+################,.####";
constexpr std::string_view kEqualsLeadIn = "                 =";
constexpr std::string_view kBlankLeadIn = "                  ";

constexpr double kCelsiusOffset = 273.15;     // kelvins at 0 °C
constexpr double kDegreeRatio = 1.8;          // °F or °R per kelvin
constexpr double kFahrenheitOffset = 32;      // °F at 0 °C
constexpr double kZeroCelsius = -273.15;
constexpr double kZeroFahrenheit = -459.67;

enum class Mask { Signed, ZeroOrSigned };

// The labels with glyphs, in screen codes once rather than converted at
// every display.
const std::string kCelsiusInput = " °C, (degree(s) CELSIUS):"_cp;
const std::string kFahrenheitInput = " °F, (degree(s) FAHRENHEIT):"_cp;
const std::string kCelsiusLine = " °C, (degree(s) CELSIUS),"_cp;
const std::string kFahrenheitLine = " °F, (degree(s) FAHRENHEIT),"_cp;
const std::string kPlusMinus = "±"_cp;

// One output line: its value, mask rule, lead-in and label.
struct ScaleLine {
  double value;
  Mask mask;
  std::string_view lead_in;
  std::string_view label;  // in screen codes
};

struct Display {
  double absolute_zero;
  std::string_view input_label;  // in screen codes
  std::array<ScaleLine, 3> lines;
};

std::string_view MaskFor(double value, Mask mask) {
  return mask == Mask::ZeroOrSigned && value == 0 ? kZeroMask : kSignedMask;
}

// The three other scales, computed in the order of their formulas; at
// absolute zero the exact values stand in for the computed ones.
Display Compute(TemperatureScale scale, double v, bool AbsoluteZeroFlag) {
  switch (scale) {
    case TemperatureScale::Kelvin: {
      double c = AbsoluteZeroFlag ? kZeroCelsius : v - kCelsiusOffset;
      double f = AbsoluteZeroFlag ? kZeroFahrenheit : c * kDegreeRatio + kFahrenheitOffset;
      double r = AbsoluteZeroFlag ? 0 : v * kDegreeRatio;
      return {0, "  KELVIN(s):",
              {{{c, Mask::Signed, kEqualsLeadIn, kCelsiusLine},
                {f, Mask::Signed, kEqualsLeadIn, kFahrenheitLine},
                {r, Mask::ZeroOrSigned, kBlankLeadIn, " RANKINE(s)."}}}};
    }
    case TemperatureScale::Celsius: {
      double f = AbsoluteZeroFlag ? kZeroFahrenheit : v * kDegreeRatio + kFahrenheitOffset;
      double k = AbsoluteZeroFlag ? 0 : v + kCelsiusOffset;
      double r = AbsoluteZeroFlag ? 0 : k * kDegreeRatio;
      return {kZeroCelsius, kCelsiusInput,
              {{{f, Mask::Signed, kEqualsLeadIn, kFahrenheitLine},
                {k, Mask::ZeroOrSigned, kEqualsLeadIn, " KELVIN(s),"},
                {r, Mask::ZeroOrSigned, kEqualsLeadIn, " RANKINE(s)."}}}};
    }
    case TemperatureScale::Fahrenheit: {
      double c = AbsoluteZeroFlag ? kZeroCelsius : (v - kFahrenheitOffset) / kDegreeRatio;
      double k = AbsoluteZeroFlag ? 0 : c + kCelsiusOffset;
      double r = AbsoluteZeroFlag ? 0 : k * kDegreeRatio;
      return {kZeroFahrenheit, kFahrenheitInput,
              {{{c, Mask::Signed, kEqualsLeadIn, kCelsiusLine},
                {k, Mask::ZeroOrSigned, kEqualsLeadIn, " KELVIN(s),"},
                {r, Mask::ZeroOrSigned, kEqualsLeadIn, " RANKINE(s)."}}}};
    }
    case TemperatureScale::Rankine:
      break;
  }
  double c = v / kDegreeRatio - kCelsiusOffset;
  double f = c * kDegreeRatio + kFahrenheitOffset;
  double k = AbsoluteZeroFlag ? 0 : c + kCelsiusOffset;
  return {0, "  RANKINE(s):",
          {{{c, Mask::Signed, kEqualsLeadIn, kCelsiusLine},
            {f, Mask::Signed, kEqualsLeadIn, kFahrenheitLine},
            {k, Mask::ZeroOrSigned, kEqualsLeadIn, " KELVIN(s)."}}}};
}

double AbsoluteZeroOf(TemperatureScale scale) {
  switch (scale) {
    case TemperatureScale::Celsius: return kZeroCelsius;
    case TemperatureScale::Fahrenheit: return kZeroFahrenheit;
    case TemperatureScale::Kelvin:
    case TemperatureScale::Rankine: break;
  }
  return 0;
}

void BelowAbsoluteZero(base::Block& rows) {
  rows.Line("BELOW ABSOLUTE 0, (i.e., Which is  -273.15 °C, exactly),"_cp)
      .Line("                  (                -459.67 °F, exactly),"_cp)
      .Line("                  (                 0       Kelvin).")
      .Line("                  (                 0       Rankine).");
}

// The scales in the order C, F, K, R: the typed one, then the display's
// three in their order.
std::array<double, 4> InOrder(TemperatureScale scale, double v, const Display& d) {
  double a = d.lines[0].value, b = d.lines[1].value, c = d.lines[2].value;
  switch (scale) {
    case TemperatureScale::Celsius: return {v, a, b, c};
    case TemperatureScale::Fahrenheit: return {a, v, b, c};
    case TemperatureScale::Kelvin: return {a, b, v, c};
    case TemperatureScale::Rankine: break;
  }
  return {a, b, c, v};
}

std::array<double, 4> Scales(base::Block& rows, TemperatureScale scale, double v,
                             bool AbsoluteZeroFlag) {
  Display display = Compute(scale, v, AbsoluteZeroFlag);
  // Every number text first: a value beyond the double range faults here,
  // before a row of the block is written.
  std::string entered = format::FormatWithMask(v, MaskFor(v, Mask::ZeroOrSigned));
  std::array<std::string, 3> values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ScaleLine& line = display.lines[i];
    values[i] = format::FormatWithMask(line.value, MaskFor(line.value, line.mask));
  }
  rows.Text("A TEMPERATURE of  ").Text(entered).Line(display.input_label);
  // Each piece is its own write: after a widened "%" value a label that no
  // longer fits the row starts the next one, as any printed text does.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ScaleLine& line = display.lines[i];
    rows.Text(line.lead_in).Text(values[i]);
    if (!AbsoluteZeroFlag) rows.Text(kPlusMinus);
    rows.Line(line.label);
  }
  if (AbsoluteZeroFlag) rows.Line(std::string(32, ' ') + "THIS IS ABSOLUTE `0'");
  return InOrder(scale, v, display);
}

}  // namespace

TemperatureResult ConvertTemperature(TemperatureScale scale, std::string_view line) {
  TemperatureResult result;
  ConvertTemperature(scale, line, result);
  return result;
}

void ConvertTemperature(TemperatureScale scale, std::string_view line, TemperatureResult& result) {
  result.rows.Clear();
  result.scales = {};
  const double v = format::ReadLeadingNumber(line);
  result.value = v;
  const double zero = AbsoluteZeroOf(scale);
  result.below_absolute_zero = v < zero;
  if (result.below_absolute_zero)
    BelowAbsoluteZero(result.rows);
  else
    result.scales = Scales(result.rows, scale, v, v == zero);
}

}  // namespace convert
