#pragma once
// Comparisons without regard to case upper-case a to z only; every other
// screen code, the 8-bit ones included, compares as itself.
#include <string>
#include <string_view>

namespace console {

inline char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCase(c);
  return out;
}

}  // namespace console
