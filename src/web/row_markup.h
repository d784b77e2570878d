#pragma once
// The screen model as page markup: one row of cells as runs of glyphs, each
// run a span whose classes name its PC colours ("f14 b1"; foregrounds 16 to
// 31 blink). The page's style sheet gives the classes their colours.
#include <string>

#include "console/screen.h"

namespace web {

std::string RowMarkup(const console::Screen& screen, int row);

}  // namespace web
