#pragma once
// The five pages of definitions of the SI base, supplementary and derived
// units.
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace help {

inline constexpr int kDefinitionPages = 5;

// Clears the screen and writes definition page n (1 to 5) from row 1.
void ShowDefinitionPage(console::Screen& screen, int n);

// Each unit the pages define: its name as the heading writes it ("metre")
// and its text, the rows joined by blanks.
struct Definition {
  std::string_view name;
  std::string text;
};
std::vector<Definition> Definitions();

}  // namespace help
