#pragma once
// The decimal digits behind the number texts: the sixteen-digit expansion of
// a double, and its rounding to fewer digits.
#include <array>
#include <cstdint>
#include <optional>

namespace format {

__extension__ typedef unsigned __int128 Uint128;

// 10^0 to 10^19, all that 64 bits hold.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// A magnitude as 0.d1d2...dn x 10^point, d1 non-zero (no digits: zero).
struct DecimalDigits {
  char digits[17];
  int count = 0;
  int point = 0;
};

// Sixteen significant digits of the exact binary value of a positive, finite
// magnitude, rounded half to even: the standard library's expansion.
DecimalDigits SixteenDigits(double magnitude);

// The same digits worked out in integer arithmetic, which costs far less;
// only for magnitudes from 10^-4 up to 2^53, nothing otherwise.
std::optional<DecimalDigits> SixteenDigitsOfMidRange(double magnitude);

// The same digits from the standard library's expansion, for any magnitude.
DecimalDigits SixteenDigitsOfAnyRange(double magnitude);

// Keeps the first `keep` digits, rounding up on a 5 or more in the next one.
// A carry out of the leading digit adds a new leading 1.
DecimalDigits RoundTo(DecimalDigits number, int keep);

}  // namespace format
