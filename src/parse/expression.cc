#include "parse/expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"

namespace parse {
namespace {

[[noreturn]] void Fault(const char* what) { throw base::RuntimeFault(what); }

double Checked(double value) {
  if (!std::isfinite(value)) Fault("value beyond the double range");
  return value;
}

bool IsSignSkip(char c) { return c >= 42 && c <= 47; }

// What each character is to the scan of an expression and to the reduction
// of groups, looked up once per character.
enum Class : uint8_t {
  kOther,
  kBlank,     // ends the expression
  kExponent,  // E, e, D, d: its sign is no operator
  kOperator,  // ^ * / \ + -
  kOpener,    // ( [ {
  kCloser,    // ) ] }
};

constexpr std::array<Class, 256> kClasses = [] {
  std::array<Class, 256> classes{};
  classes[' '] = kBlank;
  for (char c : std::string_view("EeDd")) classes[static_cast<uint8_t>(c)] = kExponent;
  for (char c : std::string_view("^*/\\+-")) classes[static_cast<uint8_t>(c)] = kOperator;
  for (char c : std::string_view("([{")) classes[static_cast<uint8_t>(c)] = kOpener;
  for (char c : std::string_view(")]}")) classes[static_cast<uint8_t>(c)] = kCloser;
  return classes;
}();

Class ClassOf(char c) { return kClasses[static_cast<uint8_t>(c)]; }

// 0, 1, 2 for ( [ { and for ) ] }.
int Kind(char bracket) {
  switch (bracket) {
    case '(':
    case ')':
      return 0;
    case '[':
    case ']':
      return 1;
    default:
      return 2;
  }
}

constexpr char kOpeners[] = {'(', '[', '{'};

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

// The operator at the place, of one character or two ("^-", "*+").
std::size_t OperatorLength(std::string_view text, std::size_t at) {
  const bool pair = (text[at] == '^' || text[at] == '*') && at + 1 < text.size() &&
                    (text[at + 1] == '+' || text[at + 1] == '-');
  return pair ? 2 : 1;
}

// No precedence: each operator takes the running value and the number that
// follows it, from left to right, until the first blank.
double ScanExpression(std::string_view text) {
  double v = format::ReadLeadingNumber(text);
  std::size_t p = 1;  // the first character belongs to the first number
  while (p < text.size()) {
    const Class c = ClassOf(text[p]);
    if (c != kOperator) {
      if (c == kBlank) break;
      p += c == kExponent ? 2 : 1;
      continue;
    }
    const std::size_t length = OperatorLength(text, p);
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
  // The openers still open, by rising place in out, each linked to the
  // open one of its kind below it: a stack per kind in one vector.
  struct Open {
    std::size_t place;
    int kind;
    std::ptrdiff_t below;  // -1 for none
  };
  std::vector<Open> open;
  open.reserve(16);
  std::ptrdiff_t top[3] = {-1, -1, -1};
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Characters up to the next bracket go over as they are.
    std::size_t plain = i;
    while (plain < line.size() && ClassOf(line[plain]) < kOpener) ++plain;
    if (plain > i) {
      out.append(line, i, plain - i);
      i = plain;
      if (i == line.size()) break;
    }
    const char c = line[i];
    const std::size_t p = out.size();
    const int kind = Kind(c);
    if (ClassOf(c) == kOpener || p < 2) {
      if (ClassOf(c) == kOpener) {
        open.push_back({p, kind, top[kind]});
        top[kind] = static_cast<std::ptrdiff_t>(open.size()) - 1;
      }
      out.push_back(c);
      continue;
    }
    const char opener = kOpeners[kind];
    std::size_t q = 0;
    std::string_view group;
    if (out[p - 2] == ' ' && out[p - 1] == opener) {
      q = p - 2;
    } else {
      std::ptrdiff_t nearest = top[kind];
      if (nearest >= 0 && open[static_cast<std::size_t>(nearest)].place == p - 1)
        nearest = open[static_cast<std::size_t>(nearest)].below;
      if (nearest < 0) {
        line = out + line.substr(i);
        return false;
      }
      q = open[static_cast<std::size_t>(nearest)].place;
      std::size_t end = std::min(out.find(' ', q + 1), p - 1);
      for (std::size_t r = end; r + 1 < p; ++r)
        if (out[r] != ' ') out[end++] = out[r];
      out[end++] = out[p - 1];
      group = std::string_view(out).substr(q + 1, end - q - 1);
    }
    format::NumberTextRoom room;
    std::string_view value = format::NumberToText(ScanExpression(group), room);
    if (value[0] == ' ') value.remove_prefix(1);
    out.resize(q);
    out.append(value);
    while (!open.empty() && open.back().place >= q) {
      top[open.back().kind] = open.back().below;
      open.pop_back();
    }
  }
  line = std::move(out);
  return true;
}

bool AnyBracketLeft(std::string_view line) {
  for (char c : line) {
    if (ClassOf(c) >= kOpener) return true;
  }
  return false;
}

}  // namespace

double EvaluateExpression(std::string& InputLine, double& Amount, bool& unpaired) {
  unpaired = false;
  // A line without brackets has no groups to reduce.
  if (AnyBracketLeft(InputLine) && (!ReduceGroups(InputLine) || AnyBracketLeft(InputLine))) {
    unpaired = true;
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
