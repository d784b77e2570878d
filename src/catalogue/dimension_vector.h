#pragma once
// Seven signed 16-bit exponents: DISTANCE, MASS, TIME, ANGLE, SOLIDANGLE,
// QUANTITY, CURRENCY.
#include <array>
#include <cstdint>

namespace catalogue {

inline constexpr int kDimensions = 7;

struct DimensionVector {
  std::array<int16_t, kDimensions> Exponents{};

  int16_t operator[](int d) const { return Exponents[d]; }
  bool IsZero() const;
  void Clear() { Exponents.fill(0); }
  // Adds other × power to each exponent, each sum rounded to the nearest
  // integer with halves to even. A sum outside the 16-bit range, or a power
  // that is not finite, is a run-time fault.
  // Whether the vector times the power is whole in every dimension, as
  // METRE^1.5 is not and SQUARE_METRE^0.5 is.
  bool ScalesWhole(double power) const;
  void AddScaled(const DimensionVector& other, double power);
  bool operator==(const DimensionVector&) const = default;
};

}  // namespace catalogue
