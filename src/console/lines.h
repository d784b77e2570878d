#pragma once
// The two whole-row helpers every screen uses.
#include "console/screen.h"

namespace console {

// 80 "─" and a line end.
void RuleLine(Screen& screen);
// 80 blanks and a line end: erases the cursor's row (or, from a column other
// than 1, the row below, by the fitting rule).
void BlankLine(Screen& screen);

}  // namespace console
