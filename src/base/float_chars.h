#pragma once
// Floating-point text conversions as std::from_chars and std::to_chars do
// them. Some standard libraries (the browser build's) have no floating-point
// forms of those; there a portable path through strtod and snprintf takes
// their place, arranged so that no locale can change what it reads or writes.
#include <charconv>

namespace base {

// std::from_chars(first, last, value) in its general format: [-]digits
// [.digits] [e|E [sign] digits]. A result beyond the double range (or below
// its smallest subnormal) gives result_out_of_range and leaves value alone.
// No "inf" or "nan": no caller writes them.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// std::to_chars(first, last, value, std::chars_format::scientific,
// precision): d.ddde+xx, correctly rounded. Floats pass exactly as doubles.
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision);

// The precision below which no text of a finite value reads back to it: its
// shortest such text's digits less one, as std::to_chars writes that text.
// The portable path has no shortest form and gives 0.
int ShortestPrecision(double value);

// The portable path, always built so that tests compare it with the
// standard library's wherever that has one.
namespace portable {
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision);
}  // namespace portable

}  // namespace base
