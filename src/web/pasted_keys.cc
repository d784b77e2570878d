/*
 * Decodes the text one code point at a time and appends the screen codes each one types.
 */
#include "web/pasted_keys.h"

#include "base/cp437.h"

namespace web {

std::string PastedKeys(std::string_view utf8) {
  std::string keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const base::cp437_detail::Utf8Step step = base::cp437_detail::NextCodePoint(utf8, i);
    // A zero length marks bytes that do not decode; stepping over one byte keeps the loop moving
    // and lets decoding resume at the next.
    if (step.length == 0) {
      ++i;
      continue;
    }
    i += step.length;
    const char32_t cp = step.cp;
    if (cp == U'\r' && i < utf8.size() && utf8[i] == '\n') ++i;  // one line end, one blank
    if (cp == U'\r' || cp == U'\n' || cp == U'\t') {
      keys += ' ';
      continue;
    }
    if (cp < 0x20 || cp == 0x7F) continue;  // controls are no characters
    keys += base::TypedCodes(cp);
  }
  return keys;
}

}  // namespace web
