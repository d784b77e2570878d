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

// The two texts hold the same letters, either of them in any case.
constexpr bool SameLettersInAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperCase(a[i]) != UpperCase(b[i])) return false;
  return true;
}

// Where a unit word of a text ends, from `from` on: at a blank, at its
// power, or at the end.
constexpr std::size_t UnitWordEnd(std::string_view text, std::size_t from = 0) {
  while (from < text.size() && text[from] != ' ' && text[from] != '^') ++from;
  return from;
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

// The text as unit names are compared: in capitals, its underscores (the
// typist's dividers) left out.
inline std::string CapitalsWithoutUnderscores(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '_') out += UpperCase(c);
  return out;
}

}  // namespace base
