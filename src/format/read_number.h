#pragma once
#include <cstddef>
#include <string_view>

namespace format {

// The number at the start of a text: blanks (space, tab, line feed, carriage
// return) skipped anywhere, an optional sign, digits with at most one point,
// an optional E or D exponent in either case; 0 when no digit is read.
// A value beyond the double range is a base::RuntimeFault.
double ReadLeadingNumber(std::string_view text);

// How many characters of the text that number takes (0 when there is none).
std::size_t LeadingNumberLength(std::string_view text);

}  // namespace format
