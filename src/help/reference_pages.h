#pragma once
// The single-page subjects: the program description, the metric prefixes
// and the illustrations. Each clears the screen and leaves the cursor where
// the ring writes the page's prompt.
#include "catalogue/catalogue.h"
#include "console/screen.h"

namespace help {

void ShowDescriptionPage(console::Screen& screen);
// The prefix list is laid out from the catalogue's prefix table.
void ShowPrefixPage(console::Screen& screen, const catalogue::UnitCatalogue& units);
void ShowIllustrationPage(console::Screen& screen);

}  // namespace help
