#pragma once
#include <string>

#include "console/screen.h"
#include "parse/temperature_scale.h"

namespace convert {

using TemperatureScale = parse::TemperatureScale;

// Shows the temperature at the start of the line in all four scales (or the
// below-absolute-zero message). Empties the line and zeroes Amount.
void ShowTemperature(console::Screen& screen, TemperatureScale scale, std::string& InputLine,
                     double& Amount);

}  // namespace convert
