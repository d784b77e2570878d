/*
 * Adds lines to the ring and copies them out in order.
 */
#include "console/line_history.h"

namespace console {

bool LineHistory::Add(std::string_view line) {
  if (line.empty() || (size_ > 0 && (*this)[size_ - 1] == line)) return false;
  if (size_ < kHistoryLines) {
    lines_[(oldest_ + size_++) % kHistoryLines].assign(line);
  } else {
    lines_[oldest_].assign(line);
    // The slot just written is now the newest, so the one after it becomes index 0.
    oldest_ = (oldest_ + 1) % kHistoryLines;
  }
  return true;
}

std::vector<std::string> LineHistory::lines() const {
  std::vector<std::string> out;
  out.reserve(size_);
  for (std::size_t i = 0; i < size_; ++i) out.push_back((*this)[i]);
  return out;
}

}  // namespace console
