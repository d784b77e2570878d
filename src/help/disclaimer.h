#pragma once
#include "console/screen.h"

namespace help {

// Clears the screen and writes the disclaimer page, ending with three empty
// rows (the cursor on row 20).
void ShowDisclaimerPage(console::Screen& screen);

}  // namespace help
