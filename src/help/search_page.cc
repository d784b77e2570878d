#include "help/search_page.h"

#include <string>
#include <vector>

#include "base/block.h"
#include "console/block_rows.h"
#include "console/lines.h"
#include "console/terminal.h"
#include "help/unit_search.h"

namespace help {
namespace {

// The list stands on rows 3 to 22: a title and an empty row above it, an
// empty row and the prompt below.
constexpr int kFirstListRow = 3;
constexpr int kListRows = 20;
constexpr int kPromptRow = 24;
// A title that long still fits its row with the page numbers.
constexpr std::size_t kMostWordShown = 24;

int RowsOf(const std::string& line) {
  return std::max(1, static_cast<int>((line.size() + console::kColumns - 1) / console::kColumns));
}

// The lines cut into pages that fit the list's rows.
std::vector<std::vector<std::string>> Pages(std::vector<std::string> lines) {
  std::vector<std::vector<std::string>> pages(1);
  int used = 0;
  for (std::string& line : lines) {
    const int rows = std::min(RowsOf(line), kListRows);
    if (used + rows > kListRows) {
      pages.emplace_back();
      used = 0;
    }
    used += rows;
    pages.back().push_back(std::move(line));
  }
  return pages;
}

}  // namespace

void ShowSearch(console::Console& console, const catalogue::UnitCatalogue& units,
                std::string_view word, const SearchPageShown& shown) {
  console::Screen& screen = console.screen();
  std::vector<FoundUnit> found = SearchUnits(word, units);
  std::vector<std::vector<std::string>> pages =
      Pages(found.empty() ? std::vector<std::string>{NothingFound(word)} : SearchLines(found, units));
  std::string shown_word(word.substr(0, kMostWordShown));
  if (word.size() > kMostWordShown) shown_word += "...";
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const bool last = p + 1 == pages.size();
    screen.SetColour(console::kYellow);
    screen.Clear();
    screen.WriteLine("UNITS WHOSE NAME, SPELLINGS OR DEFINITION HOLD `" + shown_word +
                     "'  (Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()) +
                     ")");
    screen.Locate(kFirstListRow, 1);
    base::Block rows;
    for (const std::string& line : pages[p]) rows.Flowing(line).Line();
    console::Draw(screen, rows);
    screen.Locate(kPromptRow, 1);
    screen.Write(last ? "PRESS ANY KEY TO LEAVE THE SEARCH."
                      : "PRESS ENTER FOR PAGE " + std::to_string(p + 2) +
                            ", or ANY OTHER KEY TO LEAVE THE SEARCH.");
    if (shown) shown(static_cast<int>(p + 1), last);
    std::string key = console.WaitKey();
    if (last || key.size() != 1 || key[0] != console::key::kEnter) break;
  }
  // The prompt goes, and the dialogue's prompt line takes the rows above.
  screen.Locate(kPromptRow, 1);
  console::BlankLine(screen);
  screen.Locate(kPromptRow - 2, 1);
}

}  // namespace help
