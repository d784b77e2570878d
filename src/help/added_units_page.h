#pragma once
// The page of what the user added: the rates file's currencies and the
// user's own units, after the catalogue's pages.
#include "catalogue/catalogue.h"
#include "console/screen.h"

namespace help {

// Whether the catalogue has rows added at run time, and so the page.
bool HasAddedUnits(const catalogue::UnitCatalogue& units);

// Clears the screen and writes the page on rows 1 to 20.
void ShowAddedUnitsPage(console::Screen& screen, const catalogue::UnitCatalogue& units);

}  // namespace help
