#pragma once
// Code page 437 for a terminal that is not UTF-8: every screen code as one
// 7-bit character, and the box and line characters as keys of the VT100
// line-drawing set, so that nothing above 0x7F is ever written.
#include <cstdint>

namespace base {

struct AsciiGlyph {
  char ascii;  // the look-alike: printable ASCII, one column like the glyph
  char line;   // the line-drawing key ('q' is a horizontal line), or 0
};

// The look-alike of one screen code; printable ASCII stands for itself.
AsciiGlyph AsciiGlyphOf(uint8_t code);

}  // namespace base
