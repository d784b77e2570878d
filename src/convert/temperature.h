#pragma once
#include <array>
#include <string>

#include "console/screen.h"
#include "parse/temperature_scale.h"

namespace convert {

using TemperatureScale = parse::TemperatureScale;

// What a temperature display showed: the typed value, and the value in
// Celsius, Fahrenheit, Kelvin and Rankine (none below absolute zero).
struct TemperatureShown {
  double value = 0;
  bool below_absolute_zero = false;
  std::array<double, 4> scales{};
};

// Shows the temperature at the start of the line in all four scales (or the
// below-absolute-zero message). Empties the line and zeroes Amount.
TemperatureShown ShowTemperature(console::Screen& screen, TemperatureScale scale, std::string& InputLine,
                     double& Amount);

}  // namespace convert
