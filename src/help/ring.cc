#include "help/ring.h"

#include <array>
#include <string_view>

#include "base/cp437.h"
#include "console/lines.h"
#include "console/page_rows.h"
#include "console/terminal.h"
#include "help/added_units_page.h"
#include "help/definitions.h"
#include "help/disclaimer.h"
#include "help/reference_pages.h"
#include "help/search_page.h"
#include "help/unit_pages.h"

namespace help {
namespace {

// The pages in ring order, numbered from 1.
enum Page {
  kDescription = 1,
  kUnitList1,
  kUnitList2,
  kUnitList3,
  kAbbreviations1,
  kAbbreviations2,
  kAbbreviations3,
  kPrefixes,
  kIllustrations,
  kDefinitions1,
  kDefinitions2,
  kDefinitions3,
  kDefinitions4,
  kDefinitions5,
  kDisclaimer,
};
constexpr int kRingSize = kDisclaimer;
static_assert(kRingSize == kRingPages);

// Each prompt is written where its page ends, without a line end; some come
// in two pieces, and one after an empty line.
struct Prompt {
  bool after_empty_line;
  std::string_view first, second;
};

// clang-format off
constexpr std::array<Prompt, kRingSize> kPrompts = {{
  {false, "PRESS ENTER FOR `VALID UNITS (A - G)', or ", "ANY OTHER KEY TO RESUME PROGRAM."},
  {false, "PRESS ENTER FOR `VALID UNITS (H - S)', or ANY OTHER KEY TO LEAVE `HELP'.", ""},
  {false, "PRESS ENTER FOR THE `VALID UNITS (T - Z)', or ANY OTHER KEY TO LEAVE `HELP'.", ""},
  {false, "PRESS ENTER FOR Abbreviated│Pseudo Units (page 1/3), or ANY OTHER KEY TO LEAVE.", ""},
  {false, "PRESS ENTER FOR Abbreviated│Pseudo Units (page 2/3), or ANY OTHER KEY TO LEAVE.", ""},
  {false, "PRESS ENTER FOR Abbreviated│Pseudo Units (page 3/3), or ANY OTHER KEY TO LEAVE.", ""},
  {false, "PRESS ENTER FOR `VALID METRIC PREFIXES', or ANY OTHER KEY TO LEAVE `HELP'.", ""},
  {false, "PRESS ENTER FOR `ILLUSTRATIONS', or ", "PRESS ANY OTHER KEY TO LEAVE HELP."},
  {true,  "PRESS ENTER FOR `DEFINITIONS', or PRESS ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR PAGE `2 of 5', or ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR PAGE `3 of 5', or ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR PAGE `4 of 5', or ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR PAGE `5 of 5', or ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR DISCLAIMER, or ANY OTHER KEY TO RESUME PROGRAM.", ""},
  {false, "PRESS ENTER FOR `1st HELP' SCREEN, or PRESS ANY OTHER KEY TO RESUME PROGRAM.", ""},
}};
// clang-format on

constexpr Prompt kBeforeAddedPrompt = {
    false, "PRESS ENTER FOR `YOUR OWN UNITS', or ANY OTHER KEY TO LEAVE `HELP'.", ""};
constexpr Prompt kAddedUnitsPrompt = kPrompts[kAbbreviations3 - 1];

constexpr bool PromptsFit() {
  for (const Prompt& p : kPrompts) {
    int first = console::MarkedWidth(p.first), second = console::MarkedWidth(p.second);
    if (first < 0 || second < 0 || first + second > console::kColumns) return false;
  }
  return true;
}
static_assert(PromptsFit());

constexpr Page FirstPage(int subject) {
  switch (subject) {
    case kUnitsSubject: return kUnitList1;
    case kPrefixesSubject: return kPrefixes;
    case kIllustrationsSubject: return kIllustrations;
    case kDefinitionsSubject: return kDefinitions1;
    default: return kDescription;
  }
}

constexpr int SubjectOf(int page) {
  if (page == kDescription) return kDescriptionSubject;
  if (page < kPrefixes) return kUnitsSubject;
  if (page == kPrefixes) return kPrefixesSubject;
  if (page == kIllustrations) return kIllustrationsSubject;
  if (page < kDisclaimer) return kDefinitionsSubject;
  return kDefinitionsSubject + 1;
}

constexpr bool IsDefinitionPage(int page) {
  return page >= kDefinitions1 && page <= kDefinitions5;
}

class Ring {
 public:
  Ring(console::Console& console, const catalogue::UnitCatalogue& units, int subject,
       const PageShown& shown, bool offers_search)
      : console_(console), screen_(console.screen()), units_(units), subject_(subject),
        shown_(shown), offers_search_(offers_search), added_(HasAddedUnits(units)) {}

  void Run(int page) {
    for (;;) {
      if (!Show(page) || !GoOn(page)) return;
      // The user's units follow the catalogue's pages, on a page of their
      // own that has no place in the ring when there are none.
      if (page == kAbbreviations3 && added_) {
        ShowAddedUnitsPage(screen_, units_);
        if (!GoOn(page, &kAddedUnitsPrompt)) return;
      }
      page = page % kRingSize + 1;
    }
  }

 private:
  // Draws the page; false when the user left at a break inside it. The unit
  // list runs over three ring pages, so it moves the page on to the last.
  bool Show(int& page) {
    switch (page) {
      case kDescription:
        ShowDescriptionPage(screen_);
        if (offers_search_) {
          // On the empty row above the prompt, which is then written after it.
          const int prompt_row = screen_.Row();
          screen_.Locate(prompt_row - 1, 1);
          screen_.Write(kSearchOffer);
          screen_.Locate(prompt_row, 1);
        }
        break;
      case kUnitList1:
        if (!ShowUnitPages(screen_, units_,
                           [this](int finished) { return GoOn(kUnitList1 + finished - 1); }))
          return false;
        page = kUnitList3;
        break;
      case kUnitList2:
      case kUnitList3: break;  // reached only through the list
      case kAbbreviations1:
      case kAbbreviations2:
      case kAbbreviations3: ShowAbbreviationPage(screen_, page - kAbbreviations1 + 1); break;
      case kPrefixes: ShowPrefixPage(screen_, units_); break;
      case kIllustrations: ShowIllustrationPage(screen_); break;
      case kDisclaimer: ShowDisclaimerPage(screen_); break;
      default: ShowDefinitionPage(screen_, page - kDefinitions1 + 1); break;
    }
    return true;
  }

  // Writes the page's prompt and waits for a key: true for Enter, else the
  // help is left from this page.
  // `added`: the prompt of the page of added units, which is told as the
  // catalogue page before it is.
  bool GoOn(int page, const Prompt* added = nullptr) {
    // The last catalogue page leads to the added units when there are any.
    const bool before_added = !added && page == kAbbreviations3 && added_;
    const Prompt& prompt = added ? *added : before_added ? kBeforeAddedPrompt : kPrompts[page - 1];
    if (prompt.after_empty_line) screen_.LineEnd();
    screen_.Write(base::FromUtf8(prompt.first));
    if (!prompt.second.empty()) screen_.Write(base::FromUtf8(prompt.second));
    if (shown_)
      shown_(page, SubjectOf(page), !before_added && SubjectOf(page % kRingSize + 1) != subject_);
    std::string key = console_.WaitKey();
    if (key.size() == 1 && key[0] == console::key::kEnter) return true;
    Leave(page);
    return false;
  }

  // The dialogue goes on near the prompt row. A definition page's prompt is
  // erased first: from a column past 1 the blank row lands on the prompt's
  // own row, by the fitting rule.
  void Leave(int page) {
    const int prompt_row = screen_.Row();
    if (!IsDefinitionPage(page)) {
      screen_.Locate(prompt_row - 2);
      return;
    }
    screen_.Locate(prompt_row - 1);
    console::BlankLine(screen_);
    const bool one_row_up = page == kDefinitions2 || page == kDefinitions5;
    screen_.Locate(prompt_row - (one_row_up ? 1 : 2), 1);
  }

  console::Console& console_;
  console::Screen& screen_;
  const catalogue::UnitCatalogue& units_;
  int subject_;
  const PageShown& shown_;
  bool offers_search_;
  const bool added_;
};

}  // namespace

void ShowHelp(console::Console& console, const catalogue::UnitCatalogue& units, int subject,
              const PageShown& shown, bool offers_search) {
  // The result's exact mark is worked out afresh for every result, so the
  // help has no mark of it to reset on the way out.
  Ring(console, units, subject, shown, offers_search).Run(FirstPage(subject));
}

}  // namespace help
