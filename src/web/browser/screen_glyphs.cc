// Prints the code points of the screen's 256 glyphs, as the font subsetter
// takes them ("U+0020,U+263A,..."): the page's font keeps these alone.
#include <cstdio>

#include "base/cp437.h"

int main() {
  for (int code = 0; code < 256; ++code)
    std::printf("%sU+%04X", code > 0 ? "," : "", static_cast<unsigned>(base::cp437_detail::kGlyphs[code]));
  std::printf("\n");
}
