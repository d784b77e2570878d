#include "convert/exchange_rate.h"

#include <cmath>
#include <string>

#include "base/default_rate.h"
#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"
#include "base/text_case.h"

namespace convert {

double TypedRate(const std::string& field) {
  double rate = 0;
  try {
    rate = format::ReadLeadingNumber(field);
  } catch (const base::RuntimeFault&) {
    return 0;
  }
  // The Canadian cent's factor is a hundred times the rate: a rate whose
  // hundredfold is beyond the double range would make it infinite and turn
  // cent conversions silently into 0. A rate so small that its reciprocal
  // (the reminder at CONVERT TO?) is infinite would end in the error trap.
  if (rate < 0 || !std::isfinite(rate * 100)) return 0;
  if (rate > 0 && !std::isfinite(1 / rate)) return 0;
  return rate;
}

namespace {

// Digits with at most one point, at least one digit, then an optional
// exponent: the whole text, no blanks.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0, digits = 0;
  if (i < text.size() && text[i] == '+') ++i;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  char mark = base::UpperCase(text[i]);
  if (mark != 'E' && mark != 'D') return false;
  if (++i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t exponent_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > exponent_start && i == text.size();
}

}  // namespace

std::optional<double> GivenRate(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  double rate = TypedRate(base::UpperCase(text));
  if (rate <= 0) return std::nullopt;
  return rate;
}

std::string RateText(double rate) { return format::FormatWithMask(rate, "#.#####"); }

}  // namespace convert
