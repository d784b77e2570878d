#pragma once
#include "console/screen.h"

namespace help {

// The opening banner from the cursor (row 1): fourteen rows, the cursor left
// at column 1 of row 15.
void ShowBanner(console::Screen& screen);

}  // namespace help

namespace help {

// Rows 1-5 of the banner, the framed title box; the disclaimer page opens
// with the same five rows.
void ShowTitleBox(console::Screen& screen);

}  // namespace help
