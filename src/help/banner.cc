#include "help/banner.h"

#include <span>
#include <string_view>

#include "console/page_rows.h"

namespace help {
namespace {

// The version comes from the build (the project version); a longer one
// would stop the build at the fitting check below.
// clang-format off
constexpr std::string_view kTitleBoxRows[] = {
  "╔════════════ KALIDOR (v" KALIDOR_VERSION ") ═════════════════════════════════════════════════╗",
  "║                 Copyright (C) BRELLIN. All rights reserved.                  ║",
  "║            Comments and contributions: BRELLIN, by post or e-mail            ║",
  "║                  (Total Disclaimer with Full Rights reserved)                ║",
  "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Key names bright white (15), the two keys to notice blinking (31). The
// rows of B) and C) end exactly in column 80, so their line ends add no
// empty row; the last, empty row leaves one blank row before the rate.
constexpr std::string_view kBannerRows[] = {
  " AT `┌CONVERT... ? ┐'; for (HELP=?[#])║(EXIT)│(_)│(CS)║¢=|), see A)│B)│C) below",
  "   A) Type  ⟨15⟩ ? 1⟨⟩ for the program description screen...",
  "           ⟨31⟩?⟨⟩│⟨15⟩? 2⟨⟩ for a full listing of over 300 spell coded, distinct units...",
  "             ⟨15⟩? 3⟨⟩ for a complete catalog of spell coded metric prefixes...",
  "             ⟨15⟩? 4⟨⟩ for some illustrative examples...",
  "             ⟨15⟩? 5⟨⟩ for definitions... ▐⟨15⟩ ? 6⟨⟩ for disclaimer.",
  "   B) EXIT= ⟨15⟩\\⟨⟩│⟨15⟩/⟨⟩ ║ Discretionary ⟨31⟩_⟨⟩ UNDERLINE unit spec divider ║ Clear Screen ⟨15⟩CS⟨⟩",
  "   C) Type ⟨15⟩|⟨⟩ for ¢ (100_US| =1US↨$ =1.344 Canadian│OtherCurrency, default rate).",
  "",
};
// clang-format on
static_assert(console::RowsFit(kTitleBoxRows) && console::RowsFit(kBannerRows));

void DrawAtCursor(console::Screen& screen, std::span<const std::string_view> rows) {
  screen.SetColour(console::kYellow);
  console::DrawRows(screen, screen.Row(), rows);
}

}  // namespace

void ShowTitleBox(console::Screen& screen) { DrawAtCursor(screen, kTitleBoxRows); }

void ShowBanner(console::Screen& screen) {
  ShowTitleBox(screen);
  DrawAtCursor(screen, kBannerRows);
}

}  // namespace help
