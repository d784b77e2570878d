#pragma once
// The five pages of definitions of the SI base, supplementary and derived
// units.
#include "console/screen.h"

namespace help {

inline constexpr int kDefinitionPages = 5;

// Clears the screen and writes definition page n (1 to 5) from row 1.
void ShowDefinitionPage(console::Screen& screen, int n);

}  // namespace help
