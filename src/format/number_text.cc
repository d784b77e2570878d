#include "format/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "console/fault.h"

namespace format {
namespace {

// A magnitude as 0.d1d2...dn x 10^point, d1 non-zero.
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

// Sixteen significant digits of the exact binary value; the decimal rounding
// after that is done on the digit string so that a 5 always rounds up.
DecimalDigits SixteenDigits(double magnitude) {
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                           std::chars_format::scientific, 15).ptr;
  // d.ddddddddddddddde[+-]xx
  DecimalDigits result;
  result.digits.reserve(16);
  const char* p = buffer;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') result.digits.push_back(*p);
  }
  int exponent = 0;
  std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
  result.point = exponent + 1;
  return result;
}

// Keeps the first `keep` digits, rounding up on a 5 or more in the next one.
// A carry out of the leading digit adds a new leading 1.
DecimalDigits RoundTo(DecimalDigits number, int keep) {
  if (keep >= static_cast<int>(number.digits.size())) return number;
  if (keep < 0) return {"", number.point};
  const bool round_up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!round_up) return number;
  int i = keep - 1;
  for (; i >= 0 && number.digits[i] == '9'; --i) number.digits[i] = '0';
  if (i >= 0) {
    ++number.digits[i];
  } else {
    number.digits.insert(number.digits.begin(), '1');
    ++number.point;
  }
  return number;
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw console::RuntimeFault("number is not finite");
}

std::string FixedText(const std::string& digits, int point) {
  const int n = static_cast<int>(digits.size());
  if (point <= 0) return "." + std::string(-point, '0') + digits;
  if (point < n) return digits.substr(0, point) + "." + digits.substr(point);
  return digits + std::string(point - n, '0');
}

std::string ExponentText(const std::string& digits, int point) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  const int exponent = point - 1;
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) magnitude.insert(0, "0");
  text += exponent < 0 ? "D-" : "D+";
  return text + magnitude;
}

std::string GroupedByThrees(const std::string& digits) {
  std::string text;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

struct MaskLayout {
  bool plus = false;
  bool commas = false;
  bool point = false;
  int positions = 0;  // before the point, the "+" and commas included
  int decimals = 0;
};

MaskLayout ReadMask(std::string_view mask) {
  MaskLayout layout;
  for (char c : mask) {
    if (c == '.') {
      layout.point = true;
    } else if (layout.point) {
      if (c == '#') ++layout.decimals;
    } else if (c == '+') {
      layout.plus = true;
      ++layout.positions;
    } else if (c == ',') {
      layout.commas = true;
      ++layout.positions;
    } else if (c == '#') {
      ++layout.positions;
    }
  }
  return layout;
}

}  // namespace

std::string NumberToText(double value) {
  RequireFinite(value);
  if (value == 0) return " 0";
  std::string text = value < 0 ? "-" : " ";
  DecimalDigits number = RoundTo(SixteenDigits(std::fabs(value)), 15);
  while (number.digits.back() == '0') number.digits.pop_back();
  const int n = static_cast<int>(number.digits.size());
  if (number.point <= 15 && n - number.point <= 15) {
    return text + FixedText(number.digits, number.point);
  }
  return text + ExponentText(number.digits, number.point);
}

std::string FormatWithMask(double value, std::string_view mask) {
  RequireFinite(value);
  const MaskLayout layout = ReadMask(mask);
  DecimalDigits number;
  if (value != 0) {
    DecimalDigits expanded = SixteenDigits(std::fabs(value));
    number = RoundTo(expanded, expanded.point + layout.decimals);
  }
  auto digit_at = [&number](int index) {
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index]
                                                                         : '0';
  };
  std::string integer_digits;
  if (number.digits.empty() || number.point <= 0) {
    integer_digits = "0";
  } else {
    for (int i = 0; i < number.point; ++i) integer_digits.push_back(digit_at(i));
  }
  std::string field = layout.commas ? GroupedByThrees(integer_digits) : integer_digits;
  if (value < 0) {
    field.insert(0, "-");
  } else if (layout.plus) {
    field.insert(0, "+");
  }
  const int used = static_cast<int>(field.size());
  if (used > layout.positions) {
    field.insert(0, "%");
  } else {
    field.insert(0, std::string(layout.positions - used, ' '));
  }
  if (layout.point) {
    field.push_back('.');
    for (int i = 0; i < layout.decimals; ++i) field.push_back(digit_at(number.point + i));
  }
  return field;
}

}  // namespace format
