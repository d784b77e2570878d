/*
 * Turns a list of glyphs into a 256-entry table while the program is compiled, so that a lookup at
 * run time is a single array read. Printable ASCII is filled in by a loop and the other codes by
 * rows, whose glyphs are translated to screen codes through cp437_detail::CodeOf. The finished
 * table is then checked by a static_assert, so a code that no step has filled stops the build.
 */
#include "base/cp437_ascii.h"

#include <array>

#include "base/cp437.h"

namespace base {
namespace {

// Keyed by glyph instead of code, so the order of rows is free; if two rows named the same glyph,
// the later one would win.
struct Row {
  char32_t glyph;
  char ascii;
  char line;
};

// Every glyph outside printable ASCII. Lines and corners, single or double,
// go to the one line set a terminal has; letters lose their accents.
// clang-format off
constexpr Row kRows[] = {
  {U'☺', 'o', 0}, {U'☻', 'o', 0}, {U'♥', '*', 0}, {U'♦', '*', '`'}, {U'♣', '*', 0},
  {U'♠', '*', 0}, {U'•', '*', 0}, {U'◘', '#', 0}, {U'○', 'o', 0}, {U'◙', '#', 0},
  {U'♂', 'o', 0}, {U'♀', 'o', 0}, {U'♪', 'd', 0}, {U'♫', 'd', 0}, {U'☼', '*', 0},
  {U'►', '>', 0}, {U'◄', '<', 0}, {U'↕', '|', 0}, {U'‼', '!', 0}, {U'¶', 'P', 0},
  {U'§', 'S', 0}, {U'▬', '-', 0}, {U'↨', '|', 0}, {U'↑', '^', 0}, {U'↓', 'v', 0},
  {U'→', '>', 0}, {U'←', '<', 0}, {U'∟', 'L', 0}, {U'↔', '-', 0}, {U'▲', '^', 0},
  {U'▼', 'v', 0}, {U'⌂', '^', 0},
  {U'Ç', 'C', 0}, {U'ü', 'u', 0}, {U'é', 'e', 0}, {U'â', 'a', 0}, {U'ä', 'a', 0},
  {U'à', 'a', 0}, {U'å', 'a', 0}, {U'ç', 'c', 0}, {U'ê', 'e', 0}, {U'ë', 'e', 0},
  {U'è', 'e', 0}, {U'ï', 'i', 0}, {U'î', 'i', 0}, {U'ì', 'i', 0}, {U'Ä', 'A', 0},
  {U'Å', 'A', 0}, {U'É', 'E', 0}, {U'æ', 'a', 0}, {U'Æ', 'A', 0}, {U'ô', 'o', 0},
  {U'ö', 'o', 0}, {U'ò', 'o', 0}, {U'û', 'u', 0}, {U'ù', 'u', 0}, {U'ÿ', 'y', 0},
  {U'Ö', 'O', 0}, {U'Ü', 'U', 0}, {U'¢', 'c', 0}, {U'£', 'L', 0}, {U'¥', 'Y', 0},
  {U'₧', 'P', 0}, {U'ƒ', 'f', 0}, {U'á', 'a', 0}, {U'í', 'i', 0}, {U'ó', 'o', 0},
  {U'ú', 'u', 0}, {U'ñ', 'n', 0}, {U'Ñ', 'N', 0}, {U'ª', 'a', 0}, {U'º', 'o', 0},
  {U'¿', '?', 0}, {U'⌐', '-', 0}, {U'¬', '-', 0}, {U'½', '/', 0}, {U'¼', '/', 0},
  {U'¡', '!', 0}, {U'«', '<', 0}, {U'»', '>', 0},
  {U'░', ':', 'a'}, {U'▒', '#', 'a'}, {U'▓', '#', 'a'},
  {U'│', '|', 'x'}, {U'┤', '+', 'u'}, {U'╡', '+', 'u'}, {U'╢', '+', 'u'}, {U'╖', '+', 'k'},
  {U'╕', '+', 'k'}, {U'╣', '+', 'u'}, {U'║', '|', 'x'}, {U'╗', '+', 'k'}, {U'╝', '+', 'j'},
  {U'╜', '+', 'j'}, {U'╛', '+', 'j'}, {U'┐', '+', 'k'}, {U'└', '+', 'm'}, {U'┴', '+', 'v'},
  {U'┬', '+', 'w'}, {U'├', '+', 't'}, {U'─', '-', 'q'}, {U'┼', '+', 'n'}, {U'╞', '+', 't'},
  {U'╟', '+', 't'}, {U'╚', '+', 'm'}, {U'╔', '+', 'l'}, {U'╩', '+', 'v'}, {U'╦', '+', 'w'},
  {U'╠', '+', 't'}, {U'═', '=', 'q'}, {U'╬', '+', 'n'}, {U'╧', '+', 'v'}, {U'╨', '+', 'v'},
  {U'╤', '+', 'w'}, {U'╥', '+', 'w'}, {U'╙', '+', 'm'}, {U'╘', '+', 'm'}, {U'╒', '+', 'l'},
  {U'╓', '+', 'l'}, {U'╫', '+', 'n'}, {U'╪', '+', 'n'}, {U'┘', '+', 'j'}, {U'┌', '+', 'l'},
  {U'█', '#', '0'}, {U'▄', '#', 0}, {U'▌', '#', 0}, {U'▐', '#', 0}, {U'▀', '#', 0},
  {U'α', 'a', 0}, {U'ß', 's', 0}, {U'Γ', 'G', 0}, {U'π', 'p', 0}, {U'Σ', 'S', 0},
  {U'σ', 's', 0}, {U'µ', 'u', 0}, {U'τ', 't', 0}, {U'Φ', 'F', 0}, {U'Θ', 'O', 0},
  {U'Ω', 'O', 0}, {U'δ', 'd', 0}, {U'∞', '8', 0}, {U'φ', 'f', 0}, {U'ε', 'e', 0},
  {U'∩', 'n', 0}, {U'≡', '=', 0}, {U'±', '+', 0}, {U'≥', '>', 0}, {U'≤', '<', 0},
  {U'⌠', '(', 0}, {U'⌡', ')', 0}, {U'÷', '/', 0}, {U'≈', '~', 0}, {U'°', 'o', 0},
  {U'∙', '.', 0}, {U'·', '.', 0}, {U'√', 'v', 0}, {U'ⁿ', 'n', 0}, {U'²', '2', 0},
  {U'■', '#', 0}, {U'\u00A0', ' ', 0},
};
// clang-format on

constexpr auto kTable = [] {
  // Starts with every ascii at 0, the mark by which EveryCodeCovered recognises a code that was
  // never filled.
  std::array<AsciiGlyph, 256> table{};
  // Code 0 lies below the ASCII loop and has no row, so without this line the static_assert would
  // fail.
  table[0] = {' ', 0};
  // Stops at 0x7E: code 0x7F is the house glyph '⌂' on this code page and gets its '^' from the
  // rows.
  for (int code = 0x20; code < 0x7F; ++code) table[code] = {static_cast<char>(code), 0};
  for (const Row& row : kRows) {
    int code = cp437_detail::CodeOf(row.glyph);
    // Reaching a throw during constant evaluation is a compile error, so a mistyped glyph stops
    // the build before a negative code can index the table.
    if (code < 0) throw "a row for a glyph the screen does not have";
    // For example '═' is code 0xCD, so table[0xCD] becomes '=' with line key 'q'.
    table[code] = {row.ascii, row.line};
  }
  return table;
}();

// Every code has a look-alike: none is left without one.
constexpr bool EveryCodeCovered() {
  for (int code = 0; code < 256; ++code)
    if (kTable[code].ascii == 0) return false;
  return true;
}
static_assert(EveryCodeCovered());

}  // namespace

AsciiGlyph AsciiGlyphOf(uint8_t code) { return kTable[code]; }

}  // namespace base
