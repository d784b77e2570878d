/*
 * Tests and sums the exponents that give a unit its dimensions. AddScaled takes integer arithmetic
 * for whole powers and floating point for the rest, with one range limit for both.
 */
#include "catalogue/dimension_vector.h"

#include <cmath>
#include <limits>

#include "base/fault.h"

namespace catalogue {

bool DimensionVector::IsZero() const {
  for (int16_t e : Exponents)
    if (e != 0) return false;
  return true;
}

bool DimensionVector::ScalesWhole(double power) const {
  for (int16_t e : Exponents) {
    // No tolerance: the product, already rounded to a double, must itself be whole.
    const double scaled = e * power;
    if (scaled != std::nearbyint(scaled)) return false;
  }
  return true;
}

void DimensionVector::AddScaled(const DimensionVector& other, double power) {
  // A whole power (nearly always 1 or -1) adds exactly in integers.
  if (power >= -32768 && power <= 32767 && power == static_cast<double>(static_cast<int>(power))) {
    const int whole = static_cast<int>(power);
    for (int d = 0; d < kDimensions; ++d) {
      // Neither factor exceeds 2^15 in size, so the sum fits a 32-bit int before its range is
      // tested.
      int sum = Exponents[d] + other.Exponents[d] * whole;
      if (sum < std::numeric_limits<int16_t>::min() || sum > std::numeric_limits<int16_t>::max())
        throw base::RuntimeFault("exponent overflow");
      Exponents[d] = static_cast<int16_t>(sum);
    }
    return;
  }
  for (int d = 0; d < kDimensions; ++d) {
    double sum = static_cast<double>(Exponents[d]) + other.Exponents[d] * power;
    // Catches NaN too (a zero exponent times an infinite power), which would pass both comparisons
    // below.
    if (!std::isfinite(sum)) throw base::RuntimeFault("exponent overflow");
    // nearbyint rounds halves to even in the default rounding mode.
    double rounded = std::nearbyint(sum);
    // Tested after rounding, so 32767.4 is accepted as 32767.
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
      throw base::RuntimeFault("exponent overflow");
    Exponents[d] = static_cast<int16_t>(rounded);
  }
}

}  // namespace catalogue
