#include "parse/expression.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"

namespace parse {
namespace {

constexpr std::string_view kPairingMessage =
    "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.";

[[noreturn]] void Fault(const char* what) { throw base::RuntimeFault(what); }

double Checked(double value) {
  if (!std::isfinite(value)) Fault("value beyond the double range");
  return value;
}

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool IsSignSkip(char c) { return c >= 42 && c <= 47; }
bool IsOpener(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsCloser(char c) { return c == ')' || c == ']' || c == '}'; }

char OpenerOf(char closer) {
  switch (closer) {
    case ')': return '(';
    case ']': return '[';
    default: return '{';
  }
}

double Power(double base, double exponent) {
  if (base < 0 && exponent != std::trunc(exponent)) Fault("power without a real value");
  if (base == 0 && exponent < 0) Fault("power of zero with a negative exponent");
  return Checked(std::pow(base, exponent));
}

// Nearest whole number, an exact half to the even neighbour, as a signed
// 32-bit integer. The range is checked before any conversion.
int64_t RoundToInt32(double value) {
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
  if (whole < -2147483648.0 || whole > 2147483647.0) Fault("operand beyond the 32-bit range");
  return static_cast<int64_t>(whole);
}

double IntegerDivide(double dividend, double divisor) {
  const int64_t a = RoundToInt32(dividend);
  const int64_t b = RoundToInt32(divisor);
  if (b == 0) Fault("division by zero");
  return static_cast<double>(a / b);  // 64 bits: -2^31 / -1 fits
}

double Apply(std::string_view op, double v, double n) {
  switch (op[0]) {
    case '^': return Power(v, op.size() == 2 && op[1] == '-' ? -n : n);
    case '*': return Checked(v * (op.size() == 2 && op[1] == '-' ? -n : n));
    case '/':
      if (n == 0) Fault("division by zero");
      return Checked(v / n);
    case '\\': return IntegerDivide(v, n);
    case '+': return Checked(v + n);
    default: return Checked(v - n);
  }
}

std::optional<std::string_view> OperatorAt(std::string_view text, std::size_t at) {
  for (std::string_view pair : {"^+", "^-", "*+", "*-"}) {
    if (text.substr(at, 2) == pair) return text.substr(at, 2);
  }
  if (std::string_view("^*/\\+-").find(text[at]) != std::string_view::npos) {
    return text.substr(at, 1);
  }
  return std::nullopt;
}

// No precedence: each operator takes the running value and the number that
// follows it, from left to right, until the first blank.
double ScanExpression(std::string_view text) {
  double v = format::ReadLeadingNumber(text);
  std::size_t p = 1;  // the first character belongs to the first number
  while (p < text.size()) {
    const char c = text[p];
    if (c == ' ') break;
    if (IsExponentLetter(c)) {
      p += 2;  // the exponent's sign is no operator
      continue;
    }
    const std::optional<std::string_view> op = OperatorAt(text, p);
    if (!op) {
      ++p;
      continue;
    }
    const std::size_t after = p + op->size();
    v = Apply(*op, v, format::ReadLeadingNumber(text.substr(std::min(after, text.size()))));
    if (op->size() == 2) {
      p += 2;
    } else {
      p += after < text.size() && IsSignSkip(text[after]) ? 2 : 1;
    }
  }
  return v;
}

enum class Reduction { Reduced, NoneLeft, PairingError };

// Replaces the leftmost closer's group by the text of its value. Blanks met
// while its opener is searched for are deleted from the group text.
Reduction ReduceOneGroup(std::string& line) {
  for (std::size_t p = 1; p < line.size(); ++p) {  // a closer first in the line is never reduced
    if (!IsCloser(line[p])) continue;
    if (p < 2) continue;  // no character to search before the one next to it
    std::string before(line, 0, p);
    const char opener = OpenerOf(line[p]);
    std::size_t q = p - 1;
    bool found = false;
    while (q-- > 0) {
      if (before[q] == ' ') before.erase(q, 1);
      if (q < before.size() && before[q] == opener) {
        found = true;
        break;
      }
    }
    if (!found) return Reduction::PairingError;
    std::string value = format::NumberToText(ScanExpression(std::string_view(before).substr(q + 1)));
    if (value[0] == ' ') value.erase(0, 1);
    line.replace(q, p - q + 1, value);
    return Reduction::Reduced;
  }
  return Reduction::NoneLeft;
}

bool AnyBracketLeft(std::string_view line) {
  for (char c : line) {
    if (IsOpener(c) || IsCloser(c)) return true;
  }
  return false;
}

}  // namespace

double EvaluateExpression(std::string& InputLine, double& Amount, console::Screen& screen) {
  Reduction step;
  while ((step = ReduceOneGroup(InputLine)) == Reduction::Reduced) {
  }
  if (step == Reduction::PairingError || AnyBracketLeft(InputLine)) {
    screen.WriteLine(kPairingMessage);
    Amount = 0;
    return Amount;
  }
  // The quantity ends at the line's first blank, where the unit text
  // begins: in 1 12FARADAY the 12 belongs to the unit, not to the number.
  const std::string_view quantity = std::string_view(InputLine).substr(0, InputLine.find(' '));
  Amount = ScanExpression(quantity);
  if (Amount == 0) Amount = format::ReadLeadingNumber(quantity);
  return Amount;
}

}  // namespace parse
