// Compiled by the tests only: with FOREIGN_GLYPH defined the build must fail,
// without it the same file compiles.
#include "base/cp437.h"

#ifdef FOREIGN_GLYPH
const std::string kRow = "┃ a heavy bar the screen cannot show"_cp;
#else
const std::string kRow = "│ the light bar it can"_cp;
#endif
