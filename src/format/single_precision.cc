#include "format/single_precision.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "console/fault.h"

namespace format {

std::string SinglePrecisionText(double value) {
  // Converting a double beyond the float range is undefined, so it is
  // refused before the conversion.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    throw console::RuntimeFault("value beyond single precision");
  }
  const float single = static_cast<float>(value);
  if (single == 0) return "0.000 000 E+00  ";
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(single),
                           std::chars_format::scientific, 6).ptr;
  // d.dddddde[+-]xx
  const std::string_view digits(buffer, end - buffer);
  const std::size_t e = digits.find('e');
  std::string text = single < 0 ? "-" : "";
  text += digits.substr(0, 5);
  text += ' ';
  text += digits.substr(5, 3);
  text += " E";
  text += digits.substr(e + 1, 1);
  std::string_view exponent = digits.substr(e + 2);
  if (exponent.size() < 2) text += '0';
  text += exponent;
  return text + "  ";
}

}  // namespace format
