#include "format/read_number.h"

#include <charconv>
#include <string>
#include <system_error>

#include "console/fault.h"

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

}  // namespace

double ReadLeadingNumber(std::string_view text) {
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
  auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!significant) return 0;
    // Out of range either way: only a large magnitude is a fault.
    const long magnitude = exponent + (integer_digits > 0 ? integer_digits : -leading_zeros);
    if (magnitude > 0) throw console::RuntimeFault("number beyond the double range");
    return number[0] == '-' ? -0.0 : 0.0;
  }
  return value;
}

}  // namespace format
