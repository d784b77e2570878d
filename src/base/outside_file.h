#pragma once
// A text file the user brings (rates, units): read whole, within a size
// limit, and only when it is UTF-8, so that its lines can be quoted in a
// message and no stray byte reaches the parsers.
#include <cstddef>
#include <string>
#include <variant>

namespace base {

inline constexpr std::size_t kOutsideFileLimit = 1 << 20;  // 1 MB

struct OutsideText {
  std::string text;
  long long modified_days = 0;  // the last change, in days since 1970-01-01 (UTC)
};

struct OutsideFileProblem {
  int line = 0;  // 0: the file as a whole
  std::string what;
};

// The file's text, or why it cannot be used.
std::variant<OutsideText, OutsideFileProblem> ReadOutsideFile(const std::string& path,
                                                              std::size_t limit = kOutsideFileLimit);

// Where a text is not UTF-8: the line (from 1) of the first bad byte, or 0
// when all of it is.
int FirstLineNotUtf8(std::string_view text);

}  // namespace base
