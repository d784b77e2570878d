#include "format/read_number.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "base/fault.h"
#include "base/float_chars.h"

namespace format {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, skipping blanks wherever they stand.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  char Peek() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void Advance() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Exponents this long already lie far beyond the double range either way;
// capping them keeps the parse cheap and sure.
constexpr std::size_t kLongestExponent = 6;

// Every power of ten up to 10^22 is a double exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual number, with at most nineteen digits from the first non-zero one
// and a short exponent, read in one pass. Its digits D and power of ten p
// make the value D * 10^p; when D < 2^53 and |p| <= 22 both are doubles
// exactly and one correctly rounded multiplication or division gives what
// from_chars gives. Nothing for any other number, which the full reading
// below takes.
std::optional<double> ReadShortNumber(std::string_view text) {
  Reader reader(text);
  bool negative = false;
  if (reader.Peek() == '+' || reader.Peek() == '-') {
    negative = reader.Peek() == '-';
    reader.Advance();
  }
  std::uint64_t digits = 0;
  int significant_digits = 0;
  int decimals = 0;
  bool any_digit = false;
  bool point = false;
  for (char c = reader.Peek(); IsDigit(c) || (c == '.' && !point); c = reader.Peek()) {
    reader.Advance();
    if (c == '.') {
      point = true;
      continue;
    }
    any_digit = true;
    if (point) ++decimals;
    if (digits == 0 && c == '0') continue;
    if (++significant_digits > 19) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!any_digit) return 0.0;

  int exponent = 0;
  const char letter = reader.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    reader.Advance();
    bool exponent_negative = false;
    if (reader.Peek() == '+' || reader.Peek() == '-') {
      exponent_negative = reader.Peek() == '-';
      reader.Advance();
    }
    for (char c = reader.Peek(); IsDigit(c); c = reader.Peek()) {
      exponent = exponent * 10 + (c - '0');
      if (exponent > 999) return std::nullopt;
      reader.Advance();
    }
    if (exponent_negative) exponent = -exponent;
  }

  const int power = exponent - decimals;
  if (digits > (1ULL << 53) || power < -22 || power > 22) return std::nullopt;
  const double magnitude = power >= 0 ? static_cast<double>(digits) * kExactPowersOfTen[power]
                                      : static_cast<double>(digits) / kExactPowersOfTen[-power];
  return negative ? -magnitude : magnitude;
}

// Any number: its text gathered for from_chars, which rounds it correctly
// however long it is.
double ReadAnyNumber(std::string_view text) {
  Reader reader(text);
  std::string number;  // sign, mantissa digits, point, then "e", sign, digits
  if (reader.Peek() == '+' || reader.Peek() == '-') {
    number.push_back(reader.Peek());
    reader.Advance();
  }
  bool any_digit = false;
  bool point = false;
  int leading_zeros = 0;       // before the first non-zero digit
  int integer_digits = 0;      // significant digits before the point
  bool significant = false;
  for (char c = reader.Peek(); IsDigit(c) || (c == '.' && !point); c = reader.Peek()) {
    number.push_back(c);
    reader.Advance();
    if (c == '.') {
      point = true;
      continue;
    }
    any_digit = true;
    if (c != '0') significant = true;
    if (!significant && point) ++leading_zeros;
    if (significant && !point) ++integer_digits;
  }
  if (!any_digit) return 0;

  long exponent = 0;
  const char letter = reader.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    reader.Advance();
    bool negative = false;
    if (reader.Peek() == '+' || reader.Peek() == '-') {
      negative = reader.Peek() == '-';
      reader.Advance();
    }
    bool exponent_digit = false;
    std::string digits;  // without leading zeros
    for (char c = reader.Peek(); IsDigit(c); c = reader.Peek()) {
      exponent_digit = true;
      if (!(digits.empty() && c == '0') && digits.size() < kLongestExponent) digits.push_back(c);
      reader.Advance();
    }
    // A letter without digits leaves the mantissa alone.
    if (exponent_digit) {
      std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
      if (negative) exponent = -exponent;
      number += 'e' + std::to_string(exponent);
    }
  }

  double value = 0;
  const char* first = number.data() + (number[0] == '+' ? 1 : 0);
  auto [end, error] = base::DoubleFromChars(first, number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!significant) return 0;
    // Out of range either way: only a large magnitude is a fault.
    const long magnitude = exponent + (integer_digits > 0 ? integer_digits : -leading_zeros);
    if (magnitude > 0) throw base::RuntimeFault("number beyond the double range");
    return number[0] == '-' ? -0.0 : 0.0;
  }
  return value;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  if (std::optional<double> value = ReadShortNumber(text)) return *value;
  return ReadAnyNumber(text);
}

}  // namespace format
