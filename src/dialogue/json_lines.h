#pragma once
// The pieces of a JSON Lines record: strings and numbers written so that a
// reader gets back exactly the text and the double.
#include <string>
#include <string_view>

namespace dialogue {

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, everything else as it is.
void AppendJsonString(std::string& out, std::string_view utf8);
// A JSON number that reads back to the same double (the shortest such
// text); null for an infinity or NaN, which JSON cannot write.
void AppendJsonNumber(std::string& out, double value);

}  // namespace dialogue
