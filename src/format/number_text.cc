/*
 * Turns doubles into text in two ways: the shortest plain form, fixed or with a "D" exponent, and
 * a field laid out by a mask of "#", ",", "+" and ".". Both refuse a value that is not finite, and
 * both round decimal digits held as 0.d1d2... x 10^point, so the layout code only places digits
 * and zeros around the point. The string_view form writes into the caller's room, which must
 * outlive the view.
 */
#include "format/number_text.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/fault.h"
#include "format/decimal_digits.h"

namespace format {
namespace {

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw base::RuntimeFault("number is not finite");
}

// The texts are written into a buffer this long: a sign, fifteen digits
// each side of the point, or a "D" exponent.
constexpr int kLongestText = sizeof(NumberTextRoom::text);

char* FixedText(char* out, const DecimalDigits& number) {
  const int n = number.count;
  const int point = number.point;
  // No zero is written before the point. Digits 125 give ".0125" with point -1, "1.25" with point
  // 1 and "12500" with point 5.
  if (point <= 0) {
    *out++ = '.';
    for (int i = point; i < 0; ++i) *out++ = '0';
    for (int i = 0; i < n; ++i) *out++ = number.digits[i];
  } else if (point < n) {
    for (int i = 0; i < point; ++i) *out++ = number.digits[i];
    *out++ = '.';
    for (int i = point; i < n; ++i) *out++ = number.digits[i];
  } else {
    for (int i = 0; i < n; ++i) *out++ = number.digits[i];
    for (int i = n; i < point; ++i) *out++ = '0';
  }
  return out;
}

char* ExponentText(char* out, const DecimalDigits& number) {
  *out++ = number.digits[0];
  if (number.count > 1) {
    *out++ = '.';
    for (int i = 1; i < number.count; ++i) *out++ = number.digits[i];
  }
  // One digit moves in front of the point, so the exponent is one less than point: digits 125 with
  // point 21 give "1.25D+20".
  const int exponent = number.point - 1;
  *out++ = 'D';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 324
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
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
      // Past the point only "#" counts. "+##,###.##" gives seven positions and two decimals.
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

// Fifteen, or for a subnormal magnitude the digits its few bits hold: the
// rest of its expansion is the rounding of the last bit, not the value.
int HeldDigits(double magnitude) {
  if (magnitude >= DBL_MIN) return 15;
  const double steps = magnitude / DBL_TRUE_MIN;  // the whole multiple of the least
  // A magnitude of 12345 least steps keeps four digits; a single step has logarithm 0 and is
  // raised to one digit.
  return std::clamp(static_cast<int>(std::floor(std::log10(steps))), 1, 15);
}

}  // namespace

std::string_view NumberToText(double value, NumberTextRoom& room) {
  RequireFinite(value);
  // Negative zero compares equal too and loses its sign. Zero must leave here, since the trimming
  // loop below relies on a non-zero first digit to stop.
  if (value == 0) return " 0";
  char* text = room.text;
  text[0] = value < 0 ? '-' : ' ';
  // A whole number of at most fifteen digits is its own text.
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    const char* end = std::to_chars(text + 1, text + kLongestText, whole).ptr;
    return std::string_view(text, static_cast<std::size_t>(end - text));
  }
  DecimalDigits number = RoundTo(SixteenDigits(magnitude), HeldDigits(magnitude));
  while (number.digits[number.count - 1] == '0') --number.count;
  // Fixed form needs at most fifteen places on each side of the point. 1.25e-13 has fifteen
  // decimals and stays fixed; 1.25e-14 would need sixteen and becomes "1.25D-14".
  const bool fixed = number.point <= 15 && number.count - number.point <= 15;
  char* end = fixed ? FixedText(text + 1, number) : ExponentText(text + 1, number);
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

std::string NumberToText(double value) {
  NumberTextRoom room;
  return std::string(NumberToText(value, room));
}

std::string FormatWithMask(double value, std::string_view mask) {
  RequireFinite(value);
  const MaskLayout layout = ReadMask(mask);
  DecimalDigits number;
  if (value != 0) {
    const DecimalDigits expanded = SixteenDigits(std::fabs(value));
    // The digits kept are those before the point plus the mask's decimals: 1234.567 with two
    // decimals keeps six, giving 1234.57. For 0.006 none are kept, but the carry makes a new
    // leading 1 and the result is 0.01.
    number = RoundTo(expanded, expanded.point + layout.decimals);
  }
  auto digit_at = [&number](int index) {
    // Places outside the held digits read as "0", which supplies the zeros after the point in 0.01
    // and those past the last digit.
    return index >= 0 && index < number.count ? number.digits[index] : '0';
  };
  const bool no_integer = number.count == 0 || number.point <= 0;
  const int integer_digits = no_integer ? 1 : number.point;
  // Seven integer digits take two commas, three take none.
  const int commas = layout.commas ? (integer_digits - 1) / 3 : 0;
  const char sign = value < 0 ? '-' : layout.plus ? '+' : '\0';
  const int used = integer_digits + commas + (sign ? 1 : 0);

  // A "%" stands before a number wider than its field; blanks fill the rest.
  const bool widened = used > layout.positions;
  // When widened, the one leading place is for the "%": 123.4 in "##.#" becomes "%123.4".
  const int lead = widened ? 1 : layout.positions - used;
  std::string field(static_cast<std::size_t>(lead + used + (layout.point ? 1 + layout.decimals : 0)),
                    ' ');
  char* out = field.data();
  if (widened) *out = '%';
  out += lead;
  if (sign) *out++ = sign;
  for (int i = 0; i < integer_digits; ++i) {
    // A comma goes in when the digits still to come number a multiple of three, but not before the
    // first digit.
    if (i > 0 && (integer_digits - i) % 3 == 0 && layout.commas) *out++ = ',';
    *out++ = no_integer ? '0' : digit_at(i);
  }
  if (layout.point) {
    *out++ = '.';
    for (int i = 0; i < layout.decimals; ++i) *out++ = digit_at(number.point + i);
  }
  return field;
}

}  // namespace format
