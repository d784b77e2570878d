#include "format/single_precision.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "base/fault.h"
#include "base/float_chars.h"
#include "format/decimal_digits.h"

namespace format {
namespace {

// A positive magnitude as digits x 10^(exponent - 6), 10^6 <= digits < 10^7.
struct SevenDigits {
  std::uint32_t digits;
  int exponent;
};

// Seven significant digits of the float's exact binary value, rounded half
// to even as the library's expansion rounds, in integer arithmetic, which
// costs far less. A normal float is m x 2^q with 2^23 <= m < 2^24: it lies
// in [2^b, 2^(b+1)) for b = q + 23, so its decimal exponent is
// floor(b log10 2) or one more. Over 10^(floor(b log10 2) - 6) it has seven
// or eight digits before the point and an exact remainder: below 2^23
// (q < 0) as (m x 10^n) >> -q, which 128 bits hold while n <= 19, that is
// from b = -43; from 2^23 up as the integer m x 2^q divided by a power of
// ten, while it is below 2^64 (b <= 63). Nothing outside 2^-43 to 2^64.
std::optional<SevenDigits> SevenDigitsOfMidRange(float magnitude) {
  std::uint32_t bits;  // memcpy rather than bit_cast, which not every library has
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int b = static_cast<int>(bits >> 23) - 127;
  if (b < -43 || b > 63) return std::nullopt;  // subnormals among them
  const std::uint64_t m = (bits & ((1U << 23) - 1)) | (1U << 23);
  const int q = b - 23;
  // floor(b log10 2) for these b; >> of a negative int rounds down.
  const int low = (b * 78913) >> 18;

  std::uint64_t scaled;  // the value over 10^(low - 6), then rest / unit more
  Uint128 rest;
  Uint128 unit;
  if (q < 0) {
    const Uint128 product = static_cast<Uint128>(m) * kPowersOfTen[6 - low];
    scaled = static_cast<std::uint64_t>(product >> -q);
    unit = static_cast<Uint128>(1) << -q;
    rest = product & (unit - 1);
  } else {
    const std::uint64_t whole = m << q;
    const std::uint64_t divisor = kPowersOfTen[low - 6];
    scaled = whole / divisor;
    rest = whole % divisor;
    unit = divisor;
  }
  SevenDigits number{0, low};
  if (scaled >= 10000000) {
    // The exponent was the higher one: the eighth digit joins the rest.
    rest += (scaled % 10) * unit;
    unit *= 10;
    scaled /= 10;
    ++number.exponent;
  }
  number.digits = static_cast<std::uint32_t>(scaled);
  const Uint128 twice = rest << 1;
  if (twice > unit || (twice == unit && number.digits % 2 == 1)) ++number.digits;
  if (number.digits == 10000000) {
    // 9999999.5 and up carry into the next power of ten.
    number.digits = 1000000;
    ++number.exponent;
  }
  return number;
}

// The same digits from the standard library's expansion, for any magnitude.
SevenDigits SevenDigitsOfAnyRange(float magnitude) {
  char buffer[32];
  const char* end = base::ScientificToChars(buffer, buffer + sizeof buffer, magnitude, 6).ptr;
  // d.dddddde[+-]xx
  SevenDigits number{static_cast<std::uint32_t>(buffer[0] - '0'), 0};
  for (const char* p = buffer + 2; p != buffer + 8; ++p) number.digits = number.digits * 10 + (*p - '0');
  const char* p = buffer + 9;
  const bool negative = *p++ == '-';
  for (; p != end; ++p) number.exponent = number.exponent * 10 + (*p - '0');
  if (negative) number.exponent = -number.exponent;
  return number;
}

}  // namespace

std::string SinglePrecisionText(double value) {
  // Converting a double beyond the float range is undefined, so it is
  // refused before the conversion.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    throw base::RuntimeFault("value beyond single precision");
  }
  const float single = static_cast<float>(value);
  // A value below the smallest float has no digits left in single
  // precision: the row says so rather than show a 0 that is none.
  if (single == 0) return value == 0 ? "0.000 000 E+00  " : "(underflow)  ";
  const float magnitude = std::fabs(single);
  SevenDigits number;
  if (std::optional<SevenDigits> mid = SevenDigitsOfMidRange(magnitude)) {
    number = *mid;
  } else {
    number = SevenDigitsOfAnyRange(magnitude);
  }
  // [-]d.ddd ddd E[+-]xx and two blanks; no float has a three-digit exponent.
  char text[] = "-0.000 000 E+00  ";
  char* const lead = text + 1;
  const std::uint32_t head = number.digits / 1000000;
  const std::uint32_t middle = number.digits / 1000 % 1000;
  const std::uint32_t tail = number.digits % 1000;
  lead[0] = static_cast<char>('0' + head);
  lead[2] = static_cast<char>('0' + middle / 100);
  lead[3] = static_cast<char>('0' + middle / 10 % 10);
  lead[4] = static_cast<char>('0' + middle % 10);
  lead[6] = static_cast<char>('0' + tail / 100);
  lead[7] = static_cast<char>('0' + tail / 10 % 10);
  lead[8] = static_cast<char>('0' + tail % 10);
  const int exponent = number.exponent < 0 ? -number.exponent : number.exponent;
  lead[11] = number.exponent < 0 ? '-' : '+';
  lead[12] = static_cast<char>('0' + exponent / 10);
  lead[13] = static_cast<char>('0' + exponent % 10);
  char* const start = single < 0 ? text : lead;
  return std::string(start, text + sizeof text - 1);
}

}  // namespace format
