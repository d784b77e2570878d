#include "parse/expression.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "console/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"

namespace parse {
namespace {

using console::RuntimeFault;
using format::ReadLeadingNumber;

constexpr std::string_view kOpeners = "([{";
constexpr std::string_view kClosers = ")]}";

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool IsOperator(char c) { return std::string_view("^*/\\+-").find(c) != std::string_view::npos; }
// "*", "+", ",", "-", ".", "/": a sign or point that belongs to the operand.
bool IsSignSkip(char c) { return c >= 42 && c <= 47; }

double Checked(double result) {
  if (!std::isfinite(result)) throw RuntimeFault("arithmetic overflow");
  return result;
}

double Power(double base, double exponent) {
  if (base < 0 && exponent != std::floor(exponent)) throw RuntimeFault("no real power");
  return Checked(std::pow(base, exponent));
}

// An operand of "\": rounded half to even, which must fit 32 bits.
int64_t WholeOperand(double value) {
  double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<int32_t>::min() &&
        rounded <= std::numeric_limits<int32_t>::max()))
    throw RuntimeFault("integer overflow");
  return static_cast<int64_t>(rounded);
}

double Apply(std::string_view op, double v, double n) {
  if (op == "^+" || op == "^") return Power(v, n);
  if (op == "^-") return Power(v, -n);
  if (op == "*+" || op == "*") return Checked(v * n);
  if (op == "*-") return Checked(v * -n);
  if (op == "/") {
    if (n == 0) throw RuntimeFault("division by zero");
    return Checked(v / n);
  }
  if (op == "\\") {
    int64_t divisor = WholeOperand(n);
    int64_t dividend = WholeOperand(v);
    if (divisor == 0) throw RuntimeFault("division by zero");
    return static_cast<double>(dividend / divisor);
  }
  if (op == "+") return Checked(v + n);
  return Checked(v - n);
}

// One expression, strictly left to right; ends at the first blank.
double Scan(std::string_view text) {
  double v = ReadLeadingNumber(text);
  std::size_t length = text.size();
  for (std::size_t p = 2; p <= length;) {
    char c = text[p - 1];
    if (c == ' ') break;
    if (IsExponentLetter(c)) {
      p += 2;
      continue;
    }
    std::string_view two = text.substr(p - 1, 2);
    if (two == "^+" || two == "^-" || two == "*+" || two == "*-") {
      v = Apply(two, v, ReadLeadingNumber(text.substr(std::min(p + 1, length))));
      p += 2;
      continue;
    }
    if (IsOperator(c)) {
      v = Apply(text.substr(p - 1, 1), v, ReadLeadingNumber(text.substr(p)));
      p += (p < length && IsSignSkip(text[p])) ? 2 : 1;
      continue;
    }
    ++p;
  }
  return v;
}

enum class Reduction { Reduced, NoneLeft, PairingError };

// Replaces the leftmost closed group by the text of its value.
Reduction ReduceOneGroup(std::string& line) {
  for (std::size_t p = 2; p <= line.size(); ++p) {
    std::size_t kind = kClosers.find(line[p - 1]);
    if (kind == std::string_view::npos) continue;
    if (p < 3) continue;  // nothing before it to search
    std::string before = line.substr(0, p - 1);
    std::size_t q = p - 2;
    for (;; --q) {
      // Blanks are dropped from the group while its opener is looked for.
      if (before[q - 1] == ' ') before.erase(q - 1, 1);
      if (q - 1 < before.size() && before[q - 1] == kOpeners[kind]) break;
      if (q == 1) return Reduction::PairingError;
    }
    double value = Scan(std::string_view(before).substr(q));
    std::string text = format::NumberToText(value);
    if (text.front() == ' ') text.erase(0, 1);
    line.replace(q - 1, p - q + 1, text);
    return Reduction::Reduced;
  }
  return Reduction::NoneLeft;
}

}  // namespace

double EvaluateExpression(std::string& InputLine, double& Amount, console::Screen& screen) {
  for (;;) {
    Reduction r = ReduceOneGroup(InputLine);
    if (r == Reduction::Reduced) continue;
    if (r == Reduction::PairingError ||
        InputLine.find_first_of("()[]{}") != std::string::npos) {
      screen.WriteLine(
          "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.");
      Amount = 0;
      return Amount;
    }
    break;
  }
  Amount = Scan(InputLine);
  if (Amount == 0) Amount = ReadLeadingNumber(InputLine);
  return Amount;
}

}  // namespace parse
