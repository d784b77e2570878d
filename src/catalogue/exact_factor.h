#pragma once
// Factors as the catalogue writes them, and products of them that round
// once. A factor's digits are kept as a double-double (some 106 bits, more
// than the 25 digits the catalogue writes) and its power of ten apart, so
// that a conversion between units whose ratio is a short decimal (a foot in
// inches, a gallon in cubic inches) comes out as that decimal, and a
// prefix's power of ten is added, never multiplied in.
#include <cstdint>

namespace catalogue {

// Mantissa × 10^Power, the mantissa High + Low with |Low| at most half a
// unit in the last place of High. A High of 0 is no written form (a row
// made while the program runs): its double is all there is.
struct ExactFactor {
  double High = 0;
  double Low = 0;
  int16_t Power = 0;
  bool operator==(const ExactFactor&) const = default;

  // This one, or the double when there is no written form.
  ExactFactor Or(double value) const { return High != 0 ? *this : ExactFactor{value, 0, 0}; }
};

// A product of factors and their whole powers: a double-double times
// 2^Two × 10^Ten, the binary exponent kept apart so that long products
// stay in the range of doubles.
class ExactScale {
 public:
  ExactScale() = default;
  explicit ExactScale(const ExactFactor& factor);

  // This product times other^power, for a whole power.
  void Multiply(const ExactScale& other, int power);
  // amount × the product, rounded once to the nearest double: an infinity
  // or a subnormal where the product leaves the doubles' range.
  double Apply(double amount) const;
  // Nothing multiplied in yet, or a product of exactly one: either way an
  // amount it applies to comes back unchanged.
  bool Empty() const { return high_ == 1 && low_ == 0 && two_ == 0 && ten_ == 0; }

  bool operator==(const ExactScale&) const = default;

 private:
  double high_ = 1, low_ = 0;
  long two_ = 0, ten_ = 0;
};

// Powers beyond this are left to the floating-point path: the product
// would only lose its last bits and take longer.
inline constexpr int kMostExactPower = 64;

}  // namespace catalogue
