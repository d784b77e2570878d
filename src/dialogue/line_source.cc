#include "dialogue/line_source.h"

#include <cerrno>
#include <cstring>

namespace dialogue {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

OperandSource::OperandSource(std::vector<std::string> operands) {
  for (std::string& o : operands) lines_.push_back({std::move(o), 0});
}

// Read into the one line kept, whose storage serves every line.
const LineSource::Line* StreamSource::Peek() {
  if (peeked_) return &next_;
  std::string& text = next_.text;
  for (;;) {
    errno = 0;
    if (!std::getline(in_, text)) break;
    ++number_;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (TrimBlanks(text).empty() || text[0] == '#') continue;
    next_.number = number_;
    peeked_ = true;
    return &next_;
  }
  // A stream reports a failed read as its end: only errno tells them apart.
  if (errno != 0 && !failure_) failure_ = std::strerror(errno);
  return nullptr;
}

}  // namespace dialogue
