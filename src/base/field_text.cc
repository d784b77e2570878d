/*
 * Cuts the single field out of a typed line without copying, so the view it returns is good only
 * while the caller's text lives.
 */
#include "base/field_text.h"

namespace base {

std::optional<std::string_view> ExtractField(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::string_view();
  std::string_view field;
  std::string_view rest;
  if (line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return line.substr(i + 1);
    field = line.substr(i + 1, close - i - 1);
    rest = line.substr(close + 1);
    std::size_t next = rest.find_first_not_of(' ');
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  } else {
    std::size_t comma = line.find(',', i);
    field = line.substr(i, comma == std::string_view::npos ? line.npos : comma - i);
    // For a line starting with a comma the field is empty: find_last_not_of gives npos, and npos +
    // 1 wraps to 0.
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    rest = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
  }
  // One closing comma is allowed: "12," gives "12", but "12,5" leaves "5" and is refused.
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return field;
}

}  // namespace base
