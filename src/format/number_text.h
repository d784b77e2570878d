#pragma once
#include <string>
#include <string_view>

namespace format {

// The standard text of a double: a blank or "-", at most 15 significant
// digits, fixed notation up to 15 digits each side of the point, otherwise a
// "D" exponent. NaN and infinity are a base::RuntimeFault.
std::string NumberToText(double value);

// The same text written into the caller's room, so that no string is made.
struct NumberTextRoom {
  char text[40];
};
std::string_view NumberToText(double value, NumberTextRoom& room);

// The value laid out by a mask such as "#.#####" or "+################,.####";
// a "%" in front when the field had to be widened.
std::string FormatWithMask(double value, std::string_view mask);

}  // namespace format
