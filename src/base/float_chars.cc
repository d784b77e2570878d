#include "base/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

// libstdc++ and recent libc++ announce the floating-point forms with this
// macro; KALIDOR_PORTABLE_FLOAT_CHARS takes the portable path anyway, so the
// number tests can run it on a library that has both.
#if defined(__cpp_lib_to_chars) && !defined(KALIDOR_PORTABLE_FLOAT_CHARS)
#define KALIDOR_STD_FLOAT_CHARS 1
#endif

namespace base {
namespace portable {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents beyond this are out of range whatever the digits; clamping
// keeps the sum with the digit shift from overflowing.
constexpr long kExponentClamp = 100000;

}  // namespace

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  // The digits are gathered without their point, and the point's place goes
  // into the exponent: strtod then sees only digits, 'e' and signs, which
  // read alike in every locale (the point is the locale's own).
  std::string text;
  const char* p = first;
  if (p != last && *p == '-') text += *p++;
  bool any_digit = false;
  long shift = 0;  // digits after the point
  for (; p != last && IsDigit(*p); ++p) {
    text += *p;
    any_digit = true;
  }
  if (p != last && *p == '.') {
    for (++p; p != last && IsDigit(*p); ++p) {
      text += *p;
      ++shift;
      any_digit = true;
    }
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negative = false;
    if (q != last && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (q != last && IsDigit(*q)) {
      for (; q != last && IsDigit(*q); ++q)
        if (exponent < kExponentClamp) exponent = exponent * 10 + (*q - '0');
      if (negative) exponent = -exponent;
      p = q;
    }
  }
  text += 'e';
  text += std::to_string(exponent - shift);
  errno = 0;
  const double result = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (result == 0 || std::isinf(result)))
    return {p, std::errc::result_out_of_range};
  value = result;
  return {p, std::errc()};
}

std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
  // Room for the sign, the digits, a point of several bytes and the exponent.
  char buffer[400];
  if (precision < 0) precision = 6;  // as printf takes a negative precision
  if (precision > 300) precision = 300;
  const int n = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) return {last, std::errc::value_too_large};
  std::string_view text(buffer, static_cast<std::size_t>(n));
  // Whatever the locale puts between the first digit and the next is the
  // point: written as '.'.
  std::string point_free;
  const std::size_t lead = text.find_first_of("0123456789");
  if (lead != std::string_view::npos && lead + 1 < text.size() && text[lead + 1] != 'e') {
    const std::size_t next = text.find_first_of("0123456789", lead + 1);
    if (next != std::string_view::npos) {
      point_free.append(text.substr(0, lead + 1)).append(".").append(text.substr(next));
      text = point_free;
    }
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

}  // namespace portable

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if KALIDOR_STD_FLOAT_CHARS
  return std::from_chars(first, last, value);
#else
  return portable::DoubleFromChars(first, last, value);
#endif
}

std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
#if KALIDOR_STD_FLOAT_CHARS
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
  return portable::ScientificToChars(first, last, value, precision);
#endif
}

int ShortestPrecision(double value) {
#if KALIDOR_STD_FLOAT_CHARS
  // [-]d[.ddd]e[+-]xx: the digits before the exponent, less the first.
  char text[40];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view digits(text, static_cast<std::size_t>(end - text));
  const std::size_t e = digits.find('e');
  const std::size_t point = digits.find('.');
  return point < e ? static_cast<int>(e - point - 1) : 0;
#else
  (void)value;
  return 0;
#endif
}

}  // namespace base
