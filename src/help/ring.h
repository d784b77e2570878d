#pragma once
// The help ring: fourteen pages in five subjects and the disclaimer page,
// each page leading to the next on Enter, the last back to the first.
#include <functional>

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

// The pages round the ring; the last is the disclaimer page.
inline constexpr int kRingPages = 15;

// Runs the ring from the subject's first page until a key other than Enter
// is pressed, and returns with the cursor where the dialogue goes on: two
// rows above the prompt, or on the definition pages near the erased prompt
// row.
// Told of each page just before its key wait: its number round the ring
// (1 to 15), its subject (the disclaimer's is 6), and whether the subject
// the help was opened with ends there.
using PageShown = std::function<void(int page, int subject, bool last_of_subject)>;

// `offers_search`: the description page names ?? WORD (off for the rules'
// own vocabulary, which has no such command).
void ShowHelp(console::Console& console, const catalogue::UnitCatalogue& units, int subject,
              const PageShown& shown = {}, bool offers_search = false);

}  // namespace help
