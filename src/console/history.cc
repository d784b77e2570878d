#include "console/history.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "base/cp437.h"

namespace console {
namespace {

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
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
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

// mkdir -p, private to the user like the rest of the state folder.
void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

LineHistory& Of(HistoryFile::Contents& c, Prompt prompt) {
  return prompt == Prompt::kConvertTo ? c.to : c.what;
}

}  // namespace

bool LineHistory::Add(std::string_view line) {
  if (line.empty() || (!lines_.empty() && lines_.back() == line)) return false;
  if (lines_.size() >= kHistoryLines)
    lines_.erase(lines_.begin(), lines_.end() - (kHistoryLines - 1));
  lines_.emplace_back(line);
  return true;
}

HistoryFile::~HistoryFile() { Flush(); }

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
  if (queued_.size() >= 2 * kHistoryLines) queued_.erase(queued_.begin());
  queued_.emplace_back(prompt, std::string(line));
  Flush();
}

// Holds the folder's lock while one run reads, adds to and replaces the
// file, so that two runs at once lose none of each other's lines. A lock
// held too long (a run stopped in the middle) is not waited for: the
// rename alone still keeps the file whole.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0                ? "/"
                                                     : path.substr(0, slash);
    MakeFolders(folder);
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int tries = 0; fd_ >= 0 && tries < 200; ++tries) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      usleep(1000);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

void HistoryFile::Flush() {
  if (queued_.empty()) return;
  FolderLock lock(path_);
  Contents contents = Load();
  for (const auto& [prompt, line] : queued_) Of(contents, prompt).Add(line);
  if (Write(contents)) queued_.clear();
}

bool HistoryFile::Write(const Contents& contents) const {
  std::string text = "# kalidor history: W is CONVERT WHAT?, T is CONVERT TO?\n";
  for (const std::string& line : contents.what.lines()) text += "W " + base::ToUtf8(line) + "\n";
  for (const std::string& line : contents.to.lines()) text += "T " + base::ToUtf8(line) + "\n";
  // A temporary file of our own beside the real one, renamed over it only
  // when complete: a reader or a second program never sees half a file.
  std::string temporary = path_ + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = WriteAll(fd, text);
  written = close(fd) == 0 && written;
  if (written && rename(temporary.c_str(), path_.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

std::optional<std::string> HistoryPath() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  if (set("KALIDOR_NO_HISTORY")) return std::nullopt;
  // A relative XDG_STATE_HOME is invalid and is ignored.
  if (const char* state = set("XDG_STATE_HOME"); state && state[0] == '/')
    return std::string(state) + "/kalidor/history";
  if (const char* home = set("HOME")) return std::string(home) + "/.local/state/kalidor/history";
  return std::nullopt;
}

}  // namespace console
