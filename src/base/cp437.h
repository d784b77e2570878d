#pragma once
// Code page 437: the screen's 256 character codes and their Unicode glyphs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

namespace cp437_detail {
// clang-format off
inline constexpr std::array<char32_t, 256> kGlyphs = {
  U' ',  U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
  U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
  U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
  U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
  U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
  U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
  U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
  U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
  U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
  U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
  U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
  U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
  U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
  U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
  U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
  U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// The screen code of a code point, or -1 when the screen has none.
constexpr int CodeOf(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int code = 1; code < 256; ++code) {
    if (code >= 0x20 && code < 0x7F) continue;
    if (kGlyphs[code] == cp) return code;
  }
  return -1;
}

// One code point of UTF-8 text at position i and the bytes it takes; a
// length of 0 when the bytes there are no valid UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, past U+10FFFF). The one
// UTF-8 decoder of the program.
struct Utf8Step {
  char32_t cp;
  std::size_t length;
};
constexpr Utf8Step NextCodePoint(std::string_view text, std::size_t i) {
  auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  if (lead < 0xC2 || lead > 0xF4) return {0, 0};
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
      return {0, 0};
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, static_cast<std::size_t>(1 + extra)};
}

// A literal written in glyphs, turned into screen codes while compiling. A
// character the screen cannot show stops the build instead of becoming "?"
// at run time.
template <std::size_t N>
struct GlyphLiteral {
  char codes[N] = {};
  std::size_t size = 0;

  consteval GlyphLiteral(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    for (std::size_t i = 0; i < text.size();) {
      Utf8Step step = NextCodePoint(text, i);
      if (step.length == 0) throw "invalid UTF-8 in a code page 437 literal";
      int code = step.cp < 0x80 ? static_cast<int>(step.cp) : CodeOf(step.cp);
      if (code < 0) throw "a character outside code page 437";
      codes[size++] = static_cast<char>(code);
      i += step.length;
    }
  }
};

}  // namespace cp437_detail

// The Unicode code point drawn for a screen code (0 draws as a blank).
char32_t GlyphOf(uint8_t code);

// The screen code that draws a code point, as CodeOf finds it but looked up
// in a table, or -1 when the screen has none (the control characters have
// none: their codes draw glyphs).
int ScreenCodeOf(char32_t cp);

// UTF-8 text of one screen code's glyph.
std::string GlyphUtf8(uint8_t code);

// Screen codes to UTF-8 glyphs.
std::string ToUtf8(std::string_view codes);
// How many characters the text begins with that are printable ASCII (0x20 to
// 0x7E), looked at eight at a time: such text needs no translation.
std::size_t PrintableAsciiPrefix(std::string_view text);
void AppendToUtf8(std::string& out, std::string_view codes);

// UTF-8 text (as written in this program's sources) to screen codes.
// A code point with no screen code, or a byte that is no UTF-8, becomes '?'.
std::string FromUtf8(std::string_view utf8);

// What a typed character puts into the line. A character the screen has a
// glyph for is its code. Of those it has none for, the superscript three,
// the multiplication sign and the Greek mu are written out as the screen
// can show them ("^3 ", "*", "µ"); every other one, and a glyph of the
// control codes, is the placeholder: it is never dropped, so a line never
// reads as something else than what was typed.
inline constexpr char kPlaceholder = '\xFE';  // ■
std::string TypedCodes(char32_t cp);
// A whole typed text, UTF-8, as TypedCodes gives each character.
std::string TypedCodesOf(std::string_view utf8);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace base

// "◄══"_cp: a literal written with glyphs, as screen codes.
template <base::cp437_detail::GlyphLiteral L>
std::string operator""_cp() {
  return std::string(L.codes, L.size);
}
