#pragma once

namespace parse {

// The scale a temperature line ends with.
enum class TemperatureScale { Celsius, Kelvin, Fahrenheit, Rankine };

}  // namespace parse
