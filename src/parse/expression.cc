#include "parse/expression.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"

namespace parse {
namespace {

constexpr std::string_view kPairingMessage =
    "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.";

[[noreturn]] void Fault(const char* what) { throw console::RuntimeFault(what); }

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

// The operator at the place, of one character or two ("^-", "*+"); 0 for
// none.
std::size_t OperatorLength(std::string_view text, std::size_t at) {
  switch (text[at]) {
    case '^':
    case '*':
      return at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-') ? 2 : 1;
    case '/':
    case '\\':
    case '+':
    case '-':
      return 1;
    default:
      return 0;
  }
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
    const std::size_t length = OperatorLength(text, p);
    if (length == 0) {
      ++p;
      continue;
    }
    const std::size_t after = p + length;
    v = Apply(text.substr(p, length), v, format::ReadLeadingNumber(text.substr(std::min(after, text.size()))));
    if (length == 2) {
      p += 2;
    } else {
      p += after < text.size() && IsSignSkip(text[after]) ? 2 : 1;
    }
  }
  return v;
}

int Kind(char opener) { return opener == '(' ? 0 : opener == '[' ? 1 : 2; }

// Replaces each bracket group, innermost first and from the left, by the
// text of its value, in one pass over the line: what is left of a closer
// is reduced already, and a stack per kind holds the openers still open.
// The opener is searched for from the second character before the closer
// (a closer among the first two characters of the line is never reduced);
// blanks met on the way are dropped from the group, and a blank met just
// before an opener next to the closer makes an empty group of the three.
// False, the line as far as it was reduced, when a closer has no opener.
bool ReduceGroups(std::string& line) {
  std::string out;
  out.reserve(line.size());
  std::vector<std::size_t> open[3];  // places in out, rising
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const std::size_t p = out.size();
    if (!IsCloser(c) || p < 2) {
      if (IsOpener(c)) open[Kind(c)].push_back(p);
      out.push_back(c);
      continue;
    }
    const char opener = OpenerOf(c);
    std::vector<std::size_t>& stack = open[Kind(opener)];
    std::size_t q = 0;
    std::string_view group;
    if (out[p - 2] == ' ' && out[p - 1] == opener) {
      q = p - 2;
    } else {
      std::size_t below = stack.size();
      if (below > 0 && stack[below - 1] == p - 1) --below;
      if (below == 0) {
        line = out + line.substr(i);
        return false;
      }
      q = stack[below - 1];
      std::size_t end = q + 1;
      for (std::size_t r = q + 1; r + 1 < p; ++r)
        if (out[r] != ' ') out[end++] = out[r];
      out[end++] = out[p - 1];
      group = std::string_view(out).substr(q + 1, end - q - 1);
    }
    std::string value = format::NumberToText(ScanExpression(group));
    out.resize(q);
    out.append(value, value[0] == ' ' ? 1 : 0);
    for (std::vector<std::size_t>& places : open)
      while (!places.empty() && places.back() >= q) places.pop_back();
  }
  line = std::move(out);
  return true;
}

bool AnyBracketLeft(std::string_view line) {
  for (char c : line) {
    if (IsOpener(c) || IsCloser(c)) return true;
  }
  return false;
}

}  // namespace

double EvaluateExpression(std::string& InputLine, double& Amount, console::Screen& screen) {
  if (!ReduceGroups(InputLine) || AnyBracketLeft(InputLine)) {
    screen.WriteLine(kPairingMessage);
    Amount = 0;
    return Amount;
  }
  Amount = ScanExpression(InputLine);
  if (Amount == 0) Amount = format::ReadLeadingNumber(InputLine);
  return Amount;
}

}  // namespace parse
