/*
 * Turns outside text into a form a message can show, and trims the blanks around a line; neither
 * function keeps any state.
 */
#include "base/message_text.h"

#include "base/cp437.h"

namespace base {

std::string QuotedForMessage(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escape = [&out](unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      // On a failed decode only one byte is escaped and the scan resumes at the next, so the bytes
      // C3 41 become \xc3A and the good letter survives.
      const cp437_detail::Utf8Step step = cp437_detail::NextCodePoint(text, i);
      // C1 controls are control bytes too, once decoded.
      if (step.length == 0 || (step.cp >= 0x80 && step.cp < 0xA0)) {
        // U+0085 arrives as C2 85: C2 is escaped here, and 85, now a stray continuation byte, on
        // the next pass.
        escape(b);
        ++i;
      } else {
        out.append(text.substr(i, step.length));
        i += step.length;
      }
      continue;
    }
    switch (b) {
      case 0x1B: out += "\\e"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      // Doubled so that a typed backslash and n cannot be mistaken for an escaped line feed.
      case '\\': out += "\\\\"; break;
      default:
        if (b < 0x20 || b == 0x7F)
          escape(b);
        else
          out += static_cast<char>(b);
    }
    ++i;
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

}  // namespace base
