#pragma once
// The units a word finds (?? WORD), shown as help pages.
#include <functional>
#include <string_view>

#include "catalogue/catalogue.h"
#include "console/console.h"

namespace help {

// The subject its pages report, after the ring's six.
inline constexpr int kSearchSubject = 7;

// The row the description page gains where the search is offered.
inline constexpr std::string_view kSearchOffer =
    " Type `?? WORD' for every unit whose name, spellings or definition hold WORD.";

// Clears the screen and shows the units the word (screen codes) finds, a
// page at a time: Enter goes on to the next page, any other key (and any
// key on the last) leaves, the cursor then two rows above the prompt as
// the ring leaves it. Told of each page just before its key wait.
using SearchPageShown = std::function<void(int page, bool last)>;
void ShowSearch(console::Console& console, const catalogue::UnitCatalogue& units,
                std::string_view word, const SearchPageShown& shown = {});

}  // namespace help
