#include "history/history_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "base/message_text.h"

namespace history {
namespace {

using console::kMaxLineLength;

// A file in order never needs more than this (2,000 lines of 255 glyphs of
// at most three bytes); of a bigger one only the newest part is read, so a
// huge file costs no more than a good one.
constexpr off_t kMostRead = 2 * 1024 * 1024;

// Screen codes of one stored line, or nothing when it is not valid UTF-8,
// names a character the screen cannot show, or is too long. Raw control
// characters are taken as the codes they are, which show as glyphs.
std::optional<std::string> DecodeLine(std::string_view utf8) {
  std::string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    base::cp437_detail::Utf8Step step = base::cp437_detail::NextCodePoint(utf8, i);
    if (step.length == 0) return std::nullopt;
    i += step.length;
    char32_t cp = step.cp;
    int code = cp < 0x20 || cp == 0x7F ? static_cast<int>(cp) : base::ScreenCodeOf(cp);
    if (code <= 0) return std::nullopt;
    codes += static_cast<char>(code);
    if (codes.size() > kMaxLineLength) return std::nullopt;
  }
  return codes;
}

std::string ReadTail(const std::string& path) {
  // Non-blocking, so that a pipe put in the file's place cannot hang us.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string data;
  // A link in the file's place is followed only to a file of the user's:
  // the next write would copy what it reads into the user's own file.
  struct stat link {};
  bool linked = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!linked || st.st_uid == geteuid())) {
    off_t start = st.st_size > kMostRead ? st.st_size - kMostRead : 0;
    data.resize(static_cast<std::size_t>(st.st_size - start));
    std::size_t got = 0;
    while (got < data.size()) {
      ssize_t n = pread(fd, data.data() + got, data.size() - got, start + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    // A read that starts inside the file starts inside a record.
    if (start > 0) {
      std::size_t first_end = data.find('\n');
      data.erase(0, first_end == std::string::npos ? std::string::npos : first_end + 1);
    }
  }
  close(fd);
  return data;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// mkdir -p below root, private to the user like the rest of the state
// folder; root itself (the home folder) is never made.
void MakeFolders(const std::string& folder, const std::string& root) {
  struct stat st {};
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  std::string base = root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root;
  if (base == "/") base.clear();
  if (folder.compare(0, base.size(), base) != 0 || (folder.size() > base.size() && folder[base.size()] != '/'))
    return;
  for (std::size_t slash = folder.find('/', base.size() + 1);; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The name of a temporary: hidden, and of a form no copy a user makes of
// the history ("history.backup") can have.
constexpr std::string_view kTemporaryPrefix = ".history.tmp.";
// Lines a run could not write at its end: history.unsaved.DATE.PID.
constexpr std::string_view kUnsavedInfix = ".unsaved.";
// A temporary younger than this may be another run's write in progress
// (one that took the lock by another way than ours, or none at all).
constexpr time_t kStaleAfterSeconds = 60;

// Temporaries left by a run that was killed while writing: regular files
// of our name, the user's own, and old. Anything else is left alone.
void RemoveStaleTemporaries(const std::string& path) {
  DIR* dir = opendir(FolderOf(path).c_str());
  if (dir == nullptr) return;
  time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() != kTemporaryPrefix.size() + 6 || !name.starts_with(kTemporaryPrefix)) continue;
    struct stat st {};
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && now - st.st_mtime > kStaleAfterSeconds)
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

LineHistory& Of(HistoryFile::Contents& c, Prompt prompt) {
  return prompt == Prompt::kConvertTo ? c.to : c.what;
}

}  // namespace

HistoryFile::~HistoryFile() { Finish(); }

HistoryFile::Contents HistoryFile::Load() const {
  Contents contents;
  std::string data = ReadTail(path_);
  std::string_view rest = data;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view record = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    if (record.size() < 2 || record[1] != ' ' || (record[0] != 'W' && record[0] != 'T')) continue;
    if (std::optional<std::string> line = DecodeLine(record.substr(2)))
      Of(contents, record[0] == 'T' ? Prompt::kConvertTo : Prompt::kConvertWhat).Add(*line);
  }
  return contents;
}

void HistoryFile::Record(Prompt prompt, std::string_view line) {
  if (prompt == Prompt::kOther || line.empty()) return;
  // A file that can never be written must not make the queue grow forever.
  if (queued_.size() >= 2 * console::kHistoryLines) queued_.erase(queued_.begin());
  queued_.emplace_back(prompt, std::string(line));
  Flush(missed_lock_ ? std::chrono::milliseconds(0) : kLockWait);
}

extern "C" void WakeFromLockWait(int) {}

// A blocking wait for the lock (the kernel then hands it on in turn, where
// trying again and again can miss it for ever), ended by a timer as
// flock(1) --timeout does. The timer and its signal are this wait's alone.
bool LockWithin(int fd, std::chrono::milliseconds wait) {
  struct sigaction wake{}, previous{};
  wake.sa_handler = WakeFromLockWait;
  sigemptyset(&wake.sa_mask);
  wake.sa_flags = 0;  // no SA_RESTART: the timer's signal ends the wait
  if (sigaction(SIGALRM, &wake, &previous) != 0) return false;
  itimerval timer{}, before{};
  timer.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(wait.count() % 1000 * 1000);
  setitimer(ITIMER_REAL, &timer, &before);
  bool held = flock(fd, LOCK_EX) == 0;
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  return held;
}

// The folder's lock, held while one run reads, adds to and replaces the
// file, so that runs at once lose none of each other's lines. The wait for
// it is bounded: a run stopped while holding it (Ctrl-Z) must not hang the
// others, who then keep their lines for a later write.
class FolderLock {
 public:
  FolderLock(const std::string& folder, std::chrono::milliseconds wait) {
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0 || (wait.count() > 0 && LockWithin(fd_, wait));
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

void HistoryFile::Flush(std::chrono::milliseconds wait) {
  if (queued_.empty()) return;
  std::string folder = FolderOf(path_);
  MakeFolders(folder, root_);
  FolderLock lock(folder, wait);
  missed_lock_ = !lock.held();
  if (!lock.held()) return;
  RemoveStaleTemporaries(path_);
  Contents contents = Load();
  for (const auto& [prompt, line] : queued_) Of(contents, prompt).Add(line);
  if (Write(contents)) queued_.clear();
}

std::optional<std::string> HistoryFile::Finish() {
  Flush(last_wait_);
  if (queued_.empty()) return std::nullopt;
  // A new file of its own needs no lock: nobody else writes it.
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &local);
  const std::string unsaved =
      path_ + std::string(kUnsavedInfix) + date + "." + std::to_string(getpid());
  std::string text;
  for (const auto& [prompt, line] : queued_)
    text += std::string(prompt == Prompt::kConvertTo ? "T " : "W ") + base::ToUtf8(line) + "\n";
  const int fd = open(unsaved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  const bool written = WriteAll(fd, text);
  if (close(fd) != 0 || !written) {
    unlink(unsaved.c_str());
    return std::nullopt;
  }
  const std::size_t count = queued_.size();
  queued_.clear();
  return "the history was busy: " + std::to_string(count) + (count == 1 ? " line" : " lines") +
         " kept in " + base::QuotedForMessage(unsaved) + ", taken in by the next run";
}

void HistoryFile::MergeUnsaved() {
  const std::string folder = FolderOf(path_);
  const std::string name = path_.substr(folder.size() + 1) + std::string(kUnsavedInfix);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    if (!std::string_view(entry->d_name).starts_with(name)) continue;
    struct stat st {};
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid())
      found.push_back(folder + "/" + entry->d_name);
  }
  closedir(dir);
  if (found.empty()) return;
  std::sort(found.begin(), found.end());  // oldest first: the date leads the name
  FolderLock lock(folder, kLockWait);
  if (!lock.held()) return;
  Contents contents = Load();
  for (const std::string& file : found) {
    HistoryFile unsaved(file, root_);
    Contents lines = unsaved.Load();
    for (std::size_t i = 0; i < lines.what.size(); ++i) contents.what.Add(lines.what[i]);
    for (std::size_t i = 0; i < lines.to.size(); ++i) contents.to.Add(lines.to[i]);
  }
  if (!Write(contents)) return;
  for (const std::string& file : found) unlink(file.c_str());
}

bool HistoryFile::Write(const Contents& contents) const {
  std::string text = "# kalidor history: W is CONVERT WHAT?, T is CONVERT TO?\n";
  for (std::size_t i = 0; i < contents.what.size(); ++i)
    text += "W " + base::ToUtf8(contents.what[i]) + "\n";
  for (std::size_t i = 0; i < contents.to.size(); ++i)
    text += "T " + base::ToUtf8(contents.to[i]) + "\n";
  // A temporary file of our own beside the real one, renamed over it only
  // when complete: a reader or a second program never sees half a file.
  std::string temporary = FolderOf(path_) + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = WriteAll(fd, text);
  written = close(fd) == 0 && written;
#ifdef __EMSCRIPTEN__
  // The browser's memory file system keeps a file that a rename replaces,
  // a copy for every line ever recorded; an unlink frees it. Nobody else
  // can read the file in between there.
  if (written) unlink(path_.c_str());
#endif
  if (written && rename(temporary.c_str(), path_.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

std::optional<HistoryPlace> HistoryPath() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  // A relative XDG_STATE_HOME is invalid and is ignored. The folder it
  // names is made when missing, as the folders below the home folder are.
  if (const char* state = set("XDG_STATE_HOME"); state && state[0] == '/') {
    std::string folder = state;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return HistoryPlace{folder + "/kalidor/history", FolderOf(folder)};
  }
  if (const char* home = set("HOME"))
    return HistoryPlace{std::string(home) + "/.local/state/kalidor/history", home};
  return std::nullopt;
}

std::optional<std::string> UnusableFolderReason(const HistoryPlace& place) {
  std::string folder = FolderOf(place.path);
  MakeFolders(folder, place.root);
  struct stat st {};
  // A folder that cannot be made leaves the lines in memory, as any other
  // fault of the file does.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  if (st.st_uid != geteuid())
    return base::QuotedForMessage(folder) + " is owned by user " + std::to_string(st.st_uid) +
           ", not by you";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return base::QuotedForMessage(folder) + " is writable by " +
           ((st.st_mode & S_IWOTH) != 0 ? "others" : "its group");
  return std::nullopt;
}

void KeepHistoryIn(console::Console& console, const HistoryPlace& place) {
  auto file = std::make_unique<HistoryFile>(place.path, place.root);
  file->MergeUnsaved();
  HistoryFile::Contents contents = file->Load();
  console.KeepHistory(std::move(contents.what), std::move(contents.to), std::move(file));
}

}  // namespace history
