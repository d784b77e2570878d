#pragma once
// Text that arrives whole (a paste, or the character of a typed key) as the
// screen codes of the keys it types. It is only ever text: a line end or a
// tab is a blank, so that a pasted line waits for the user's own Enter, and
// nothing in it can be Enter, Escape or Backspace -- not even a glyph whose
// screen code is a control code (← is 27). Characters the screen cannot
// show, and invalid UTF-8, are dropped.
#include <string>
#include <string_view>

namespace web {

std::string PastedKeys(std::string_view utf8);

}  // namespace web
