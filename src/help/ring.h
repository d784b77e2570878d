#pragma once
// The help ring: fourteen pages in five subjects and the disclaimer page,
// each page leading to the next on Enter, the last back to the first.
#include "catalogue/catalogue.h"
#include "console/console.h"

namespace help {

// Subjects and the page each opens at.
enum Subject {
  kDescriptionSubject = 1,
  kUnitsSubject = 2,
  kPrefixesSubject = 3,
  kIllustrationsSubject = 4,
  kDefinitionsSubject = 5,
};

// Runs the ring from the subject's first page until a key other than Enter
// is pressed, and returns with the cursor where the dialogue goes on: two
// rows above the prompt, or on the definition pages near the erased prompt
// row.
void ShowHelp(console::Console& console, const catalogue::UnitCatalogue& units, int subject);

}  // namespace help
