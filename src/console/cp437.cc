/*
 * Converts between one-byte screen codes and UTF-8, using the shared glyph table in both
 * directions. Towards UTF-8, whole strings go through a table of glyphs encoded in advance, with
 * printable ASCII copied directly. Towards screen codes, each code point is assembled from its
 * bytes and looked up, giving exactly one output byte.
 */
#include "console/cp437.h"

#include <array>

namespace console {
namespace {

using cp437_detail::kGlyphs;

// The lookup reports a missing glyph as a negative number, which must be caught before the cast to
// a byte.
uint8_t CodeOf(char32_t cp) {
  int code = cp437_detail::CodeOf(cp);
  return code < 0 ? '?' : static_cast<uint8_t>(code);
}

}  // namespace

char32_t GlyphOf(uint8_t code) { return kGlyphs[code]; }

// The lead byte holds the top bits and each later byte six more: U+00E9 becomes C3 A9.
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

namespace {

// Each code's glyph already encoded (at most three bytes: all lie in the
// basic plane), so that whole rows convert without per-character branching.
struct EncodedGlyph {
  // Not null-terminated, so only the first size bytes count.
  char bytes[3];
  uint8_t size;
};

// Built on the first call and shared by all later ones.
const std::array<EncodedGlyph, 256>& EncodedGlyphs() {
  static const std::array<EncodedGlyph, 256> table = [] {
    std::array<EncodedGlyph, 256> t{};
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      AppendUtf8(utf8, kGlyphs[code]);
      t[code].size = static_cast<uint8_t>(utf8.size());
      for (std::size_t k = 0; k < utf8.size(); ++k) t[code].bytes[k] = utf8[k];
    }
    return t;
  }();
  return table;
}

}  // namespace

void AppendToUtf8(std::string& out, std::string_view codes) {
  const std::array<EncodedGlyph, 256>& glyphs = EncodedGlyphs();
  std::size_t n = out.size();
  // Makes room for the worst case of three bytes per code, so the loop can write by index; the
  // last resize cuts off what was not used.
  out.resize(n + codes.size() * 3);
  for (char c : codes) {
    auto code = static_cast<uint8_t>(c);
    if (code >= 0x20 && code < 0x7F) {  // most of any row: itself
      out[n++] = c;
      continue;
    }
    const EncodedGlyph& g = glyphs[code];
    for (int k = 0; k < g.size; ++k) out[n++] = g.bytes[k];
  }
  out.resize(n);
}

std::string ToUtf8(std::string_view codes) {
  std::string out;
  AppendToUtf8(out, codes);
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    // The lead byte's length bits are masked off before the rest is shifted in: E2 95 90 goes 2,
    // 0x95, 0x2550.
    char32_t cp = b;
    int extra = 0;
    if (b >= 0xF0) { cp = b & 0x07; extra = 3; }
    else if (b >= 0xE0) { cp = b & 0x0F; extra = 2; }
    else if (b >= 0xC0) { cp = b & 0x1F; extra = 1; }
    ++i;
    // Stops at the end of the text, so a sequence cut short there still yields one code.
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
    out += static_cast<char>(CodeOf(cp));
  }
  return out;
}

}  // namespace console
