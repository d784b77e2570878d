#pragma once
#include <array>
#include <string>
#include <string_view>

#include "base/block.h"
#include "parse/temperature_scale.h"

namespace convert {

using TemperatureScale = parse::TemperatureScale;

// A temperature in all four scales: the typed value, and the value in
// Celsius, Fahrenheit, Kelvin and Rankine (none below absolute zero), with
// the rows that show them (or the below-absolute-zero message).
struct TemperatureResult {
  double value = 0;
  bool below_absolute_zero = false;
  std::array<double, 4> scales{};
  base::Block rows;
};

// The temperature at the start of the line. A value beyond the double
// range is a run-time fault, before any row is made.
TemperatureResult ConvertTemperature(TemperatureScale scale, std::string_view line);
// The same into a result whose block keeps its room for it.
void ConvertTemperature(TemperatureScale scale, std::string_view line, TemperatureResult& result);

}  // namespace convert
