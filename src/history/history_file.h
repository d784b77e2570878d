#pragma once
// The lines typed at the two prompts, kept for the whole run and, when a
// file is given, from one run to the next.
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

class LineHistory {
 public:
  // Records a line unless it is empty or repeats the newest one; the
  // oldest lines go beyond kHistoryLines.
  bool Add(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }  // oldest first
  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t i) const { return lines_[i]; }

 private:
  std::vector<std::string> lines_;
};

// The history file: one line per entry, "W " or "T " and the line in UTF-8
// glyphs, so that nothing typed can break a record. Every fault (missing,
// unreadable, corrupt, a directory, no room) is swallowed: the histories
// then simply stay in memory.
class HistoryFile {
 public:
  explicit HistoryFile(std::string path) : path_(std::move(path)) {}
  ~HistoryFile();
  HistoryFile(const HistoryFile&) = delete;
  HistoryFile& operator=(const HistoryFile&) = delete;

  const std::string& path() const { return path_; }

  struct Contents {
    LineHistory what, to;
  };
  // What the file holds now; nothing when it is missing or unreadable.
  Contents Load() const;
  // Queues a line recorded in this run and writes the file again: what it
  // holds now (other runs may have added to it) with the queued lines
  // after it, by writing a temporary file and renaming it over the old one.
  void Record(Prompt prompt, std::string_view line);
  // Writes what is still queued (a write that failed earlier).
  void Flush();

 private:
  bool Write(const Contents& contents) const;

  std::string path_;
  std::vector<std::pair<Prompt, std::string>> queued_;
};

// Where the history is kept: $XDG_STATE_HOME/kalidor/history, else
// ~/.local/state/kalidor/history; nothing when KALIDOR_NO_HISTORY is set or
// neither place can be named.
std::optional<std::string> HistoryPath();

}  // namespace console
