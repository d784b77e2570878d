#include "dialogue/json_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/float_chars.h"

namespace dialogue {

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto plain = [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b != 0x7F && c != '"' && c != '\\';
  };
  out += '"';
  for (;;) {
    // Runs of plain characters go in whole; the rest one by one, escaped.
    const std::size_t run = static_cast<std::size_t>(
        std::find_if_not(utf8.begin(), utf8.end(), plain) - utf8.begin());
    out.append(utf8.substr(0, run));
    if (run == utf8.size()) break;
    const char c = utf8[run];
    utf8.remove_prefix(run + 1);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        auto b = static_cast<unsigned char>(c);
        out += "\\u00";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    }
  }
  out += '"';
}

namespace {

// A number from its significant digits (no point) and the power of ten of
// the first: positional where that is short, as JavaScript writes numbers,
// otherwise with an exponent.
void AppendDigits(std::string& out, bool negative, std::string_view digits, int exponent) {
  if (negative) out += '-';
  const int n = static_cast<int>(digits.size());
  if (exponent >= 0 && exponent < 21) {
    if (n <= exponent + 1) {
      out.append(digits).append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      out.append(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
      out.append(".").append(digits.substr(static_cast<std::size_t>(exponent + 1)));
    }
  } else if (exponent < 0 && exponent >= -6) {
    out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    out += digits[0];
    if (n > 1) out.append(".").append(digits.substr(1));
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  }
}

}  // namespace

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0) {
    out += std::signbit(value) ? "-0" : "0";
    return;
  }
  // The fewest significant digits that read back to the same double; the
  // seventeen of precision 16 always do, and none fewer than its shortest
  // text has can, so the search begins there.
  char text[40];
  char* end = text;
  for (int precision = base::ShortestPrecision(value); precision <= 16; ++precision) {
    end = base::ScientificToChars(text, text + sizeof text, value, precision).ptr;
    double back = 0;
    base::DoubleFromChars(text, end, back);
    if (back == value) break;
  }
  // [-]d[.ddd]e[+-]xx
  std::string_view scientific(text, static_cast<std::size_t>(end - text));
  bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  std::size_t e = scientific.find_first_of("eE");
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  AppendDigits(out, negative, digits, exponent);
}

}  // namespace dialogue
