// Number texts, masks, the leading-number reader and the expression
// evaluator on arbitrary input. Only base::RuntimeFault may escape them.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"
#include "parse/expression.h"

namespace {

constexpr std::string_view kMasks[] = {"#.#####", "#####,.", "################,.####",
                                       "+################,.####"};

[[noreturn]] void Fail(const char* what, double value, std::string_view text) {
  std::fprintf(stderr, "%s: value %.17g (%a), text \"%.*s\"\n", what, value, value,
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// The significant digits a number text shows: 15, or for a subnormal value
// those its bits hold (one for the least, about three more a factor of a
// thousand above it).
int ShownDigits(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || magnitude >= std::numeric_limits<double>::min()) return 15;
  const double steps = magnitude / std::numeric_limits<double>::denorm_min();
  const int digits = static_cast<int>(std::floor(std::log10(steps)));
  return digits < 1 ? 1 : digits > 15 ? 15 : digits;
}

// The value rounded to that many significant digits, as the C library
// reads it.
double RoundedTo(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  return std::strtod(buffer, nullptr);
}

// Number texts round twice, to 16 digits and then to fewer, a 5 rounding
// up: when the digits after the kept ones are a 5 and zeros at the sixteenth
// digit the text may be one unit above the single rounding. Returns that
// value, or nothing when the rounding cannot differ.
std::optional<double> RoundedUpFrom16(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(value));
  // d.ddddddddddddddde...: digit k (from 1) stands at index k, the first at 0.
  auto at = [](int k) { return k == 1 ? 0 : k; };
  if (buffer[at(digits + 1)] != '5') return std::nullopt;
  for (int k = digits + 2; k <= 16; ++k)
    if (buffer[at(k)] != '0') return std::nullopt;
  buffer[at(digits + 1)] = '9';  // far from the tie, so the next rounding goes up
  const double up = RoundedTo(std::strtod(buffer, nullptr), digits);
  return value < 0 ? -up : up;
}

void CheckNumber(double value) {
  if (!std::isfinite(value)) {
    for (std::string_view mask : kMasks) {
      try {
        format::FormatWithMask(value, mask);
        Fail("mask took a value that is not finite", value, mask);
      } catch (const base::RuntimeFault&) {
      }
    }
    try {
      format::NumberToText(value);
      Fail("number text of a value that is not finite", value, "");
    } catch (const base::RuntimeFault&) {
    }
    return;
  }

  const std::string text = format::NumberToText(value);
  // Sign, 15 digits and a point; an exponent adds "D", its sign and up to
  // three digits.
  const bool exponent = text.find('D') != std::string::npos;
  if (text.size() > (exponent ? 22u : 17u)) Fail("number text too long", value, text);
  const int digits = ShownDigits(value);
  const double expected = RoundedTo(value, digits);
  try {
    const double back = format::ReadLeadingNumber(text);
    if (back != expected && back != RoundedUpFrom16(value, digits))
      Fail("number text does not read back", value, text);
  } catch (const base::RuntimeFault&) {
    // Only a value that rounds up past the double range may fail to read back.
    if (std::isfinite(expected) && std::isfinite(RoundedUpFrom16(value, digits).value_or(expected)))
      Fail("number text read back as a fault", value, text);
  }

  for (std::string_view mask : kMasks) {
    const std::string field = format::FormatWithMask(value, mask);
    if (field.starts_with('%')) continue;
    if (field.size() != mask.size()) Fail("masked field of the wrong length", value, field);
  }
}

// The leading number as the C library reads it: blanks dropped everywhere,
// then sign, digits with one point and an E or D exponent with digits.
std::optional<double> ReferenceReading(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
  std::size_t i = 0;
  auto digits = [&t, &i] {
    std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0.0;
  std::size_t end = i;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    t[i++] = 'e';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() > 0) end = i;
  }
  t.resize(end);
  errno = 0;
  const double value = std::strtod(t.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

void CheckReading(std::string_view text) {
  const std::optional<double> expected = ReferenceReading(text);
  try {
    const double value = format::ReadLeadingNumber(text);
    if (!expected) Fail("number beyond the range read as a value", value, text);
    // Below the normal range either the tiny value or zero will do.
    const bool tiny = std::fabs(*expected) < std::numeric_limits<double>::min();
    if (value != *expected && !(tiny && value == 0)) Fail("number read wrongly", value, text);
    CheckNumber(value);
  } catch (const base::RuntimeFault&) {
    if (expected) Fail("number within the range read as a fault", *expected, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckNumber(value);
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckReading(text);

  std::string line = text;
  double amount = 0;
  bool unpaired = false;
  try {
    const double result = parse::EvaluateExpression(line, amount, unpaired);
    if (result != amount) Fail("result differs from the amount", result, text);
    CheckNumber(result);
  } catch (const base::RuntimeFault&) {
  }
  return 0;
}
