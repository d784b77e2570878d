#include "format/read_number.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/fault.h"
#include "base/float_chars.h"

namespace format {
namespace {

bool IsBlank(char c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents this long already lie far beyond the double range either way;
// capping them keeps the reading cheap and sure.
constexpr int kLongestExponent = 6;

// Every power of ten up to 10^22 is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What one reading of a number's text finds.
struct Scanned {
  bool negative = false;
  bool any_digit = false;
  bool significant = false;  // a digit other than 0
  // The mantissa, blanks and all: digits with at most one point.
  std::size_t mantissa_begin = 0, mantissa_end = 0;
  // Its digits from the first non-zero one, while there are at most
  // nineteen, and how many there are in all.
  std::uint64_t digits = 0;
  int significant_digits = 0;
  std::size_t end = 0;     // where the number's text ends
  int decimals = 0;        // digits after the point
  int leading_zeros = 0;   // after the point, before the first non-zero digit
  int integer_digits = 0;  // significant digits before the point
  bool exponent_given = false;  // a letter with digits
  long exponent = 0;            // of at most kLongestExponent digits from the first non-zero
};

// One run of digits, before the point or after it, from `at`; blanks among
// them are passed over. Returns where the run ends.
template <bool kFraction>
std::size_t ReadDigits(std::string_view text, std::size_t at, Scanned& n) {
  bool significant = n.significant;
  int count = n.significant_digits;
  std::uint64_t digits = n.digits;
  const std::size_t size = text.size();
  int run = 0;
  int zeros = 0;  // before the first non-zero digit
  // Zeros ahead of the first significant digit only count.
  for (; !significant && at < size; ++at) {
    const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
    if (digit > 9) {
      if (IsBlank(text[at])) continue;
      break;
    }
    ++run;
    if (digit == 0) {
      ++zeros;
      continue;
    }
    significant = true;
    count = 1;
    digits = digit;
  }
  for (; at < size; ++at) {
    const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
    if (digit > 9) {
      if (IsBlank(text[at])) continue;
      break;
    }
    ++run;
    if (++count <= 19) digits = digits * 10 + digit;
  }
  n.any_digit = n.any_digit || run > 0;
  if (kFraction) {
    n.decimals = run;
    n.leading_zeros = zeros;
  } else {
    n.integer_digits = count;
  }
  n.significant = significant;
  n.significant_digits = count;
  n.digits = digits;
  return at;
}

// Where the next character that is not a blank stands, or the end.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

Scanned Scan(std::string_view text) {
  Scanned n;
  auto char_at = [text](std::size_t at) { return at < text.size() ? text[at] : '\0'; };
  std::size_t at = SkipBlanks(text, 0);
  if (const char sign = char_at(at); sign == '+' || sign == '-') {
    n.negative = sign == '-';
    ++at;
  }
  n.mantissa_begin = at;
  at = ReadDigits<false>(text, at, n);
  at = SkipBlanks(text, at);
  if (char_at(at) == '.') at = ReadDigits<true>(text, at + 1, n);
  n.mantissa_end = at;  // blanks after it may be included
  n.end = n.mantissa_end;
  if (!n.any_digit) return n;

  at = SkipBlanks(text, at);
  const char letter = char_at(at);
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    at = SkipBlanks(text, at + 1);
    bool negative = false;
    if (const char sign = char_at(at); sign == '+' || sign == '-') {
      negative = sign == '-';
      ++at;
    }
    int kept = 0;
    for (at = SkipBlanks(text, at); IsDigit(char_at(at)); at = SkipBlanks(text, at + 1)) {
      const char c = text[at];
      n.exponent_given = true;
      if ((kept > 0 || c != '0') && kept < kLongestExponent) {
        n.exponent = n.exponent * 10 + (c - '0');
        ++kept;
      }
    }
    // A letter without digits leaves the mantissa alone.
    if (negative) n.exponent = -n.exponent;
    if (n.exponent_given) n.end = at;
  }
  return n;
}

// Any number, given to from_chars, which rounds it correctly however long
// it is: the sign, the mantissa without its blanks, the exponent.
double FromChars(std::string_view text, const Scanned& n) {
  std::string number;
  if (n.negative) number.push_back('-');
  for (std::size_t i = n.mantissa_begin; i < n.mantissa_end; ++i)
    if (!IsBlank(text[i])) number.push_back(text[i]);
  if (n.exponent_given) number += 'e' + std::to_string(n.exponent);
  double value = 0;
  auto [end, error] = base::DoubleFromChars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Out of range either way: only a large magnitude is a fault.
    const long magnitude = n.exponent + (n.integer_digits > 0 ? n.integer_digits : -n.leading_zeros);
    if (magnitude > 0) throw base::RuntimeFault("number beyond the double range");
    return n.negative ? -0.0 : 0.0;
  }
  return value;
}

}  // namespace

// The usual number has at most nineteen digits from the first non-zero one:
// its digits D and power of ten p make the value D * 10^p. When D < 2^53 and
// |p| <= 22 both are doubles exactly, and one correctly rounded
// multiplication or division gives what from_chars gives.
double ReadLeadingNumber(std::string_view text) {
  const Scanned n = Scan(text);
  if (!n.any_digit) return 0;
  if (!n.significant) return n.negative ? -0.0 : 0.0;
  const long power = n.exponent - n.decimals;
  if (n.significant_digits > 19 || n.digits > (1ULL << 53) || power < -22 || power > 22)
    return FromChars(text, n);
  const double magnitude = power >= 0 ? static_cast<double>(n.digits) * kExactPowersOfTen[power]
                                      : static_cast<double>(n.digits) / kExactPowersOfTen[-power];
  return n.negative ? -magnitude : magnitude;
}

std::size_t LeadingNumberLength(std::string_view text) {
  const Scanned n = Scan(text);
  return n.any_digit ? n.end : 0;
}

}  // namespace format
