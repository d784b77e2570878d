#include "format/decimal_digits.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/float_chars.h"

namespace format {
namespace {

int DigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[count]) ++count;
  return count;
}

}  // namespace

// Below 2^53 a double is m / 2^s with integers m < 2^53 and s >= 0: its
// integer part and the fraction F / 2^s (F < 2^53) are exact. n decimals of
// the fraction are (F * 10^n) >> s, which 128 bits hold for n up to 19, and
// the bits shifted out are the exact remainder that the rounding needs. From
// 10^-4 up, sixteen significant digits lie within nineteen decimals.
std::optional<DecimalDigits> SixteenDigitsOfMidRange(double magnitude) {
  if (!(magnitude >= 1e-4 && magnitude < 0x1p53)) return std::nullopt;
  std::uint64_t bits;  // memcpy rather than bit_cast, which not every library has
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int s = 1075 - static_cast<int>(bits >> 52);  // a normal double here
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const std::uint64_t whole = s >= 64 ? 0 : m >> s;
  const std::uint64_t fraction = s >= 64 ? m : m & ((1ULL << s) - 1);

  auto decimals = [&](int n, Uint128& rest) {
    const Uint128 scaled = static_cast<Uint128>(fraction) * kPowersOfTen[n];
    rest = scaled & ((static_cast<Uint128>(1) << s) - 1);
    return static_cast<std::uint64_t>(scaled >> s);
  };
  DecimalDigits number;
  std::uint64_t sixteen;
  Uint128 rest;
  if (whole > 0) {
    number.point = DigitCount(whole);
    const int n = 16 - number.point;
    sixteen = whole * kPowersOfTen[n] + decimals(n, rest);
  } else {
    // The zeros after the point, then sixteen digits from the first non-zero.
    const int zeros = 19 - DigitCount(decimals(19, rest));
    number.point = -zeros;
    sixteen = decimals(16 + zeros, rest);
  }
  // Half to even, as the library's expansion rounds. This never carries
  // into a seventeenth digit: the powers of ten here are doubles, and the
  // double below one lies more than half a sixteenth-place unit below it.
  const Uint128 twice = rest << 1;
  const Uint128 one = static_cast<Uint128>(1) << s;
  if (twice > one || (twice == one && sixteen % 2 == 1)) ++sixteen;
  std::to_chars(number.digits, number.digits + 16, sixteen);
  number.count = 16;
  return number;
}

DecimalDigits SixteenDigitsOfAnyRange(double magnitude) {
  char buffer[40];
  const char* end = base::ScientificToChars(buffer, buffer + sizeof buffer, magnitude, 15).ptr;
  // d.ddddddddddddddde[+-]xx
  DecimalDigits number;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') number.digits[number.count++] = *p;
  }
  const bool negative = *++p == '-';
  int exponent = 0;
  for (++p; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  number.point = (negative ? -exponent : exponent) + 1;
  return number;
}

DecimalDigits SixteenDigits(double magnitude) {
  if (std::optional<DecimalDigits> number = SixteenDigitsOfMidRange(magnitude)) return *number;
  return SixteenDigitsOfAnyRange(magnitude);
}

DecimalDigits RoundTo(DecimalDigits number, int keep) {
  if (keep >= number.count) return number;
  if (keep < 0) return {{}, 0, number.point};
  const bool round_up = number.digits[keep] >= '5';
  number.count = keep;
  if (!round_up) return number;
  int i = keep - 1;
  for (; i >= 0 && number.digits[i] == '9'; --i) number.digits[i] = '0';
  if (i >= 0) {
    ++number.digits[i];
  } else {
    std::memmove(number.digits + 1, number.digits, keep);
    number.digits[0] = '1';
    ++number.count;
    ++number.point;
  }
  return number;
}

}  // namespace format
