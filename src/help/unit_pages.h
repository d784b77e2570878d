#pragma once
// The catalogue's vocabulary: three pages listing every unit name in table
// order, and three pages of abbreviated and pseudo-unit spellings.
#include <functional>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/screen.h"

namespace help {

// Called at the end of list page 1 and 2 with the page's footing written;
// returns true to go on with the next page, false to leave the list there.
using ListPageBreak = std::function<bool(int finished_page)>;

// Writes the three list pages, stopping at each break for the caller's
// answer. Returns false when the list was left at a break; otherwise the
// page 3 ending is written and the cursor waits on row 20 for the prompt.
bool ShowUnitPages(console::Screen& screen, const catalogue::UnitCatalogue& units,
                   const ListPageBreak& page_break);

// Clears the screen and writes abbreviation page n (1 to 3) on rows 1 to 19.
void ShowAbbreviationPage(console::Screen& screen, int n);

// The spellings the abbreviation pages list, without their notes in
// brackets.
std::vector<std::string_view> AbbreviatedSpellings();

}  // namespace help
