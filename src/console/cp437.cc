#include "console/cp437.h"

#include <array>

namespace console {
namespace {

using cp437_detail::kGlyphs;

uint8_t CodeOf(char32_t cp) {
  int code = cp437_detail::CodeOf(cp);
  return code < 0 ? '?' : static_cast<uint8_t>(code);
}

}  // namespace

char32_t GlyphOf(uint8_t code) { return kGlyphs[code]; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string GlyphUtf8(uint8_t code) {
  std::string out;
  AppendUtf8(out, kGlyphs[code]);
  return out;
}

std::string ToUtf8(std::string_view codes) {
  std::string out;
  out.reserve(codes.size());
  for (char c : codes) AppendUtf8(out, kGlyphs[static_cast<uint8_t>(c)]);
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    char32_t cp = b;
    int extra = 0;
    if (b >= 0xF0) { cp = b & 0x07; extra = 3; }
    else if (b >= 0xE0) { cp = b & 0x0F; extra = 2; }
    else if (b >= 0xC0) { cp = b & 0x1F; extra = 1; }
    ++i;
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
    out += static_cast<char>(CodeOf(cp));
  }
  return out;
}

}  // namespace console
