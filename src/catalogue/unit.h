#pragma once
// One unit row: its name, its factor and its dimensions.
#include <cstdint>
#include <string_view>

#include "catalogue/dimension_vector.h"
#include "catalogue/exact_factor.h"

namespace catalogue {

struct Unit {
  std::string_view UnitName;
  double UnitFactor = 0;
  DimensionVector UnitExponents;
  ExactFactor UnitExact{};  // the factor as written, for conversions that round once
  int8_t RateRow = 0;  // 1 to kRateRows for a row that follows the rate, else 0
  // The factor is a rate read from a rates file: a result that uses it
  // names the file's date.
  bool FileRate = false;
};

}  // namespace catalogue
