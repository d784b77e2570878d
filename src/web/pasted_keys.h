#pragma once
// Text that arrives whole (a paste, or the character of a typed key) as the
// screen codes of the keys it types. It is only ever text: a line end or a
// tab is a blank, so that a pasted line waits for the user's own Enter, and
// nothing in it can be Enter, Escape or Backspace -- not even a glyph whose
// screen code is a control code (← is 27): that is the placeholder, as is
// a character the screen cannot show, so nothing typed is lost (³, × and
// the Greek mu are written out as the screen can show them). Invalid UTF-8
// is dropped.
#include <string>
#include <string_view>

namespace web {

std::string PastedKeys(std::string_view utf8);

}  // namespace web
