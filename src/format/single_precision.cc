#include "format/single_precision.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/fault.h"
#include "base/float_chars.h"

namespace format {

std::string SinglePrecisionText(double value) {
  // Converting a double beyond the float range is undefined, so it is
  // refused before the conversion.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    throw base::RuntimeFault("value beyond single precision");
  }
  const float single = static_cast<float>(value);
  if (single == 0) return "0.000 000 E+00  ";
  char buffer[32];
  auto end = base::ScientificToChars(buffer, buffer + sizeof buffer, std::fabs(single), 6).ptr;
  // d.dddddde[+-]xx, laid out as d.ddd ddd E[+-]xx in one buffer.
  const std::string_view digits(buffer, end - buffer);
  const std::size_t e = digits.find('e');
  char text[32];
  char* out = text;
  if (single < 0) *out++ = '-';
  out = std::copy_n(buffer, 5, out);
  *out++ = ' ';
  out = std::copy_n(buffer + 5, 3, out);
  *out++ = ' ';
  *out++ = 'E';
  *out++ = digits[e + 1];
  const std::string_view exponent = digits.substr(e + 2);
  if (exponent.size() < 2) *out++ = '0';
  out = std::copy(exponent.begin(), exponent.end(), out);
  *out++ = ' ';
  *out++ = ' ';
  return std::string(text, out);
}

}  // namespace format
