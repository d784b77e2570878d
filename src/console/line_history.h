#pragma once
// The lines typed at the two prompts, kept for the whole run.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The prompt a line is read for: each of the two prompts has a history of
// its own, since they take different things; other reads keep none.
enum class Prompt { kOther, kConvertWhat, kConvertTo };

inline constexpr std::size_t kHistoryLines = 1000;

// A ring of the newest kHistoryLines lines: adding one when it is full
// reuses the oldest line's place instead of shifting the others.
class LineHistory {
 public:
  // Records a line unless it is empty or repeats the newest one.
  bool Add(std::string_view line);
  std::size_t size() const { return size_; }
  // Oldest first.
  const std::string& operator[](std::size_t i) const {
    return lines_[(oldest_ + i) % kHistoryLines];
  }
  std::vector<std::string> lines() const;  // oldest first

 private:
  std::array<std::string, kHistoryLines> lines_;
  std::size_t oldest_ = 0;
  std::size_t size_ = 0;
};

// Where the lines are kept from one run to the next. The console records
// each accepted line here; what a store holds at the start is put in the
// histories by whoever opens it.
class HistoryStore {
 public:
  virtual ~HistoryStore() = default;
  virtual void Record(Prompt prompt, std::string_view line) = 0;
  // At the end of the run: writes what is still to be written, and says
  // where the lines went if not where they belong (one line, or nothing).
  virtual std::optional<std::string> Finish() { return std::nullopt; }
};

}  // namespace console
