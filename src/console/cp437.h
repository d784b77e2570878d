#pragma once
// Code page 437: the screen's 256 character codes and their Unicode glyphs.
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The Unicode code point drawn for a screen code (0 draws as a blank).
char32_t GlyphOf(uint8_t code);

// UTF-8 text of one screen code's glyph.
std::string GlyphUtf8(uint8_t code);

// Screen codes to UTF-8 glyphs.
std::string ToUtf8(std::string_view codes);

// UTF-8 text (as written in this program's sources) to screen codes.
// A code point with no screen code becomes '?'.
std::string FromUtf8(std::string_view utf8);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace console

// "◄══"_cp: a literal written with glyphs, as screen codes.
inline std::string operator""_cp(const char* text, std::size_t size) {
  return console::FromUtf8(std::string_view(text, size));
}
