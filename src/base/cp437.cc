#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace base {
namespace {

using cp437_detail::kGlyphs;

constexpr char32_t kLastGlyph = *std::max_element(kGlyphs.begin(), kGlyphs.end());

// The screen code of every code point up to the last glyph, as the search
// in cp437_detail::CodeOf finds it, -1 for none: looked up, not searched.
constexpr auto kCodes = [] {
  std::array<int16_t, kLastGlyph + 1> codes{};
  for (std::size_t cp = 0; cp < codes.size(); ++cp) codes[cp] = -1;
  for (int code = 255; code >= 1; --code)  // the lowest code showing a glyph wins
    if (code < 0x20 || code >= 0x7F) codes[kGlyphs[code]] = static_cast<int16_t>(code);
  for (int code = 0x20; code < 0x7F; ++code) codes[code] = static_cast<int16_t>(code);
  return codes;
}();

}  // namespace

int ScreenCodeOf(char32_t cp) { return cp <= kLastGlyph ? kCodes[cp] : -1; }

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

namespace {

// Each code's glyph already encoded (at most three bytes: all lie in the
// basic plane), so that whole rows convert without per-character branching.
struct EncodedGlyph {
  char bytes[3];
  uint8_t size;
};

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

// True when all eight codes of the word are printable ASCII (0x20-0x7E),
// which stand for themselves.
bool AllPrintable(uint64_t word) {
  constexpr uint64_t kHigh = 0x8080808080808080;
  // With no high bits set no byte carries into the next: adding 0x60 sets a
  // byte's high bit exactly from 0x20 up, adding 0x01 exactly at 0x7F.
  return (word & kHigh) == 0 && ((word + 0x6060606060606060) & kHigh) == kHigh &&
         ((word + 0x0101010101010101) & kHigh) == 0;
}

}  // namespace

std::size_t PrintableAsciiPrefix(std::string_view text) {
  std::size_t plain = 0;
  for (uint64_t word; plain + 8 <= text.size(); plain += 8) {
    std::memcpy(&word, text.data() + plain, 8);
    if (!AllPrintable(word)) break;
  }
  while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) ++plain;
  return plain;
}

void AppendToUtf8(std::string& out, std::string_view codes) {
  // Most rows are plain characters only: one copy, without making room.
  const std::size_t plain = PrintableAsciiPrefix(codes);
  out.append(codes.data(), plain);
  codes.remove_prefix(plain);
  if (codes.empty()) return;
  const std::array<EncodedGlyph, 256>& glyphs = EncodedGlyphs();
  std::size_t start = out.size();
  out.resize(start + codes.size() * 3);
  char* to = out.data() + start;
  const char* from = codes.data();
  const char* end = from + codes.size();
  while (from != end) {
    if (end - from >= 8) {
      uint64_t word;
      std::memcpy(&word, from, 8);
      if (AllPrintable(word)) {  // most of any row
        std::memcpy(to, from, 8);
        to += 8;
        from += 8;
        continue;
      }
    }
    // All three bytes go, the room being there; only the glyph's count counts.
    const EncodedGlyph& g = glyphs[static_cast<uint8_t>(*from++)];
    std::memcpy(to, g.bytes, 3);
    to += g.size;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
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
    cp437_detail::Utf8Step step = cp437_detail::NextCodePoint(utf8, i);
    int code = step.length == 0 ? -1 : ScreenCodeOf(step.cp);
    out += code < 0 ? '?' : static_cast<char>(code);
    i += step.length == 0 ? 1 : step.length;
  }
  return out;
}

std::string TypedCodes(char32_t cp) {
  switch (cp) {
    // The blank ends the power, so that what follows is read as a term of
    // its own: m³/s is m^3 PER s.
    case U'³': return "^3 ";
    case U'×': return "*";
    case U'μ': return std::string(1, '\xE6');  // the micro sign's glyph
    default: break;
  }
  int code = ScreenCodeOf(cp);
  if (code < 0x20) return std::string(1, kPlaceholder);
  return std::string(1, static_cast<char>(code));
}

std::string TypedCodesOf(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    cp437_detail::Utf8Step step = cp437_detail::NextCodePoint(utf8, i);
    if (step.length == 0) {
      out += kPlaceholder;
      ++i;
      continue;
    }
    out += TypedCodes(step.cp);
    i += step.length;
  }
  return out;
}

}  // namespace base
