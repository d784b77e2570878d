#pragma once
// Text from outside the program (arguments, environment values) as a
// message may show it: printable characters as they are, control bytes and
// bytes that are no UTF-8 escaped, so that none reaches the terminal raw.
#include <string>
#include <string_view>

namespace base {

// \e for Escape, \t, \n and \r by name, every other control byte, DEL and
// every byte of invalid UTF-8 as \xNN; a backslash as \\.
std::string QuotedForMessage(std::string_view text);

// The same between single quotes, as a message names a file or a text of
// one: 'rates.txt'.
inline std::string InQuotes(std::string_view text) { return "'" + QuotedForMessage(text) + "'"; }

// The blanks of a line of a file the user wrote: blank, tab, and the
// carriage return of a line written on another system.
inline constexpr std::string_view kBlanks = " \t\r";
// The text without those blanks around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace base
