#pragma once
// Comparisons without regard to case upper-case a to z only; every other
// screen code, the 8-bit ones included, compares as itself.
#include <string>
#include <string_view>

namespace base {

constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text in capitals is these capitals; nothing is copied.
constexpr bool SameLetters(std::string_view text, std::string_view capitals) {
  if (text.size() != capitals.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (UpperCase(text[i]) != capitals[i]) return false;
  return true;
}

// The text in capitals begins with these capitals.
inline bool BeginsWithLetters(std::string_view text, std::string_view capitals) {
  return text.size() >= capitals.size() && SameLetters(text.substr(0, capitals.size()), capitals);
}

// The text in capitals ends with these capitals.
inline bool EndsWithLetters(std::string_view text, std::string_view capitals) {
  return text.size() >= capitals.size() &&
         SameLetters(text.substr(text.size() - capitals.size()), capitals);
}

inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCase(c);
  return out;
}

}  // namespace base
