#include "help/banner.h"

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace help {
namespace {

using console::kBlinkBrightWhite;
using console::kBrightWhite;
using console::kYellow;

// The version comes from the build (the project version).
constexpr std::string_view kTitle = " KALIDOR (v" KALIDOR_VERSION ") ";
constexpr int kTitleColumn = 14;

// The maker's notice, centred between the frame bars.
constexpr std::string_view kRightsLine = "Copyright (C) BRELLIN. All rights reserved.";
constexpr std::string_view kContactLine =
    "Comments and contributions: BRELLIN, by post or e-mail";

// A piece in its own colour, then back to the ordinary yellow.
void Emphasis(console::Screen& screen, int colour, std::string_view text) {
  screen.SetColour(colour);
  screen.Write(text);
  screen.SetColour(kYellow);
}

void Key(console::Screen& screen, std::string_view text) {
  Emphasis(screen, kBrightWhite, text);
}

void BlinkingKey(console::Screen& screen, std::string_view text) {
  Emphasis(screen, kBlinkBrightWhite, text);
}

std::string Repeat(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

void FramedCentred(console::Screen& screen, std::string_view text) {
  constexpr int kInside = console::kColumns - 2;
  int left = (kInside - static_cast<int>(text.size())) / 2;
  int right = kInside - static_cast<int>(text.size()) - left;
  std::string row = "║"_cp;
  row += std::string(left, ' ');
  row += text;
  row += std::string(right, ' ');
  row += "║"_cp;
  screen.WriteLine(row);
}

}  // namespace

void ShowTitleBox(console::Screen& screen) {
  screen.SetColour(kYellow);
  std::string top = "╔"_cp + Repeat("═"_cp, kTitleColumn - 2) + std::string(kTitle);
  top += Repeat("═"_cp, console::kColumns - 1 - static_cast<int>(top.size())) + "╗"_cp;
  screen.WriteLine(top);
  FramedCentred(screen, kRightsLine);
  FramedCentred(screen, kContactLine);
  screen.WriteLine(
      "║                  (Total Disclaimer with Full Rights reserved)                ║"_cp);
  screen.WriteLine("╚"_cp + Repeat("═"_cp, console::kColumns - 2) + "╝"_cp);
}

void ShowBanner(console::Screen& screen) {
  ShowTitleBox(screen);
  screen.WriteLine(
      " AT `┌CONVERT... ? ┐'; for (HELP=?[#])║(EXIT)│(_)│(CS)║¢=|), see A)│B)│C) below"_cp);

  screen.Write("   A) Type  ");
  Key(screen, " ? 1");
  screen.WriteLine(" for the program description screen...");

  screen.Write(std::string(11, ' '));
  BlinkingKey(screen, "?");
  screen.Write("│"_cp);
  Key(screen, "? 2");
  screen.WriteLine(" for a full listing of over 300 spell coded, distinct units...");

  const std::string indent(13, ' ');
  screen.Write(indent);
  Key(screen, "? 3");
  screen.WriteLine(" for a complete catalog of spell coded metric prefixes...");

  screen.Write(indent);
  Key(screen, "? 4");
  screen.WriteLine(" for some illustrative examples...");

  screen.Write(indent);
  Key(screen, "? 5");
  screen.Write(" for definitions... ▐"_cp);
  Key(screen, " ? 6");
  screen.WriteLine(" for disclaimer.");

  screen.Write("   B) EXIT= ");
  Key(screen, "\\");
  screen.Write("│"_cp);
  Key(screen, "/");
  screen.Write(" ║ Discretionary "_cp);
  BlinkingKey(screen, "_");
  screen.Write(" UNDERLINE unit spec divider ║ Clear Screen "_cp);
  Key(screen, "CS");
  screen.LineEnd();

  // The last piece ends exactly in column 80, so the line end that follows
  // only leaves the after-the-end state and adds no empty row.
  screen.Write("   C) Type ");
  Key(screen, "|");
  screen.Write(" for ¢"_cp);
  screen.WriteLine(" (100_US| =1US↨$ =1.344 Canadian│OtherCurrency, default rate)."_cp);

  screen.LineEnd();
}

}  // namespace help
