#pragma once
// The line histories kept in a file from one run to the next.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/line_history.h"

namespace console {
class Console;
}

namespace history {

using console::LineHistory;
using console::Prompt;

// How long a run waits for another to finish with the file: at a typed
// line, and at the end of the run, when its lines would be lost otherwise.
inline constexpr std::chrono::milliseconds kLockWait{500};
inline constexpr std::chrono::milliseconds kLastLockWait{3000};

// The history file: one line per entry, "W " or "T " and the line in UTF-8
// glyphs, so that nothing typed can break a record. Every fault (missing,
// unreadable, corrupt, a directory, no room, a lock that cannot be had) is
// swallowed: the lines then simply stay in memory.
class HistoryFile : public console::HistoryStore {
 public:
  // Folders missing on the way to the file are made, but only below root,
  // which must exist already.
  explicit HistoryFile(std::string path, std::string root = "/",
                       std::chrono::milliseconds last_wait = kLastLockWait)
      : path_(std::move(path)), root_(std::move(root)), last_wait_(last_wait) {}
  ~HistoryFile() override;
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
  // after it, by writing a temporary file and renaming it over the old one,
  // always under the folder's lock. Without the lock the line stays queued.
  void Record(Prompt prompt, std::string_view line) override;
  // Writes what is still queued (a write that failed or found the lock
  // taken earlier), waiting for the lock at most this long.
  void Flush(std::chrono::milliseconds wait = kLockWait);
  // The last write, waiting for the lock as long as the end of a run may.
  // Lines it cannot write go to a file of their own beside the history,
  // history.unsaved.DATE, which the next run merges in; the one line says
  // so, naming the file.
  std::optional<std::string> Finish() override;
  // Takes in the lines of the unsaved files a run could not write, under
  // the lock, and removes those files once the history holds them.
  void MergeUnsaved();

 private:
  bool Write(const Contents& contents) const;

  std::string path_;
  std::string root_;
  std::chrono::milliseconds last_wait_;
  std::vector<std::pair<Prompt, std::string>> queued_;
  // The lock was missed last time: the next tries do not wait for it, so a
  // run stopped while holding it costs the others one wait, not one a line.
  bool missed_lock_ = false;
};

// Where the history is kept, and the folder that must exist for it to be
// kept there: $XDG_STATE_HOME/kalidor/history (below the folder that holds
// XDG_STATE_HOME), else ~/.local/state/kalidor/history (below the home
// folder); nothing when neither place can be named.
struct HistoryPlace {
  std::string path;
  std::string root;
  bool operator==(const HistoryPlace&) const = default;
};
std::optional<HistoryPlace> HistoryPath();

// Makes the history's folder where it is missing (mode 0700) and says in
// one line why it is not to be used: another user owns it, or group or
// others can write to it (and so put a file of theirs in the history's
// place). Nothing when it is fit, or cannot be made at all.
std::optional<std::string> UnusableFolderReason(const HistoryPlace& place);

// Loads the file's lines into the console's histories and has the console
// record its new lines there.
void KeepHistoryIn(console::Console& console, const HistoryPlace& place);

}  // namespace history
