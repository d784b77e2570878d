#pragma once
// The one-row notice shown while the catalogue loads at start-up.
#include "console/screen.h"

namespace dialogue {

// Writes the notice at the cursor, hides the cursor and leaves it at column
// 1 of the notice's row, so that the first rule covers the notice.
void ShowLoadingNotice(console::Screen& screen);

}  // namespace dialogue
