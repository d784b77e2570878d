// The history file: kept across runs, and never a reason to stop, slow
// down or write on the screen, whatever is found in its place.
#include "history/history_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using history::HistoryFile;
using console::Prompt;

class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kalidor-history-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "state" / "kalidor" / "history").string();
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  void WriteRaw(const std::string& bytes) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Files beside the history: a temporary one left behind would show here.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // Another run holds the folder's lock and never lets go (stopped with
  // Ctrl-Z); returns once it has it.
  pid_t HoldLock() const {
    const std::string folder_path = fs::path(path_).parent_path().string();
    fs::create_directories(folder_path);
    pid_t holder = fork();
    if (holder == 0) {
      flock(open(folder_path.c_str(), O_RDONLY | O_DIRECTORY), LOCK_EX);
      pause();
      _exit(0);
    }
    int folder = open(folder_path.c_str(), O_RDONLY | O_DIRECTORY);
    // The holder has the lock once a try of our own fails.
    while (flock(folder, LOCK_EX | LOCK_NB) == 0) {
      flock(folder, LOCK_UN);
      usleep(1000);
    }
    close(folder);
    return holder;
  }
  static void Release(pid_t holder) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
  }

  fs::path dir_;
  std::string path_;
};

using Lines = std::vector<std::string>;

TEST_F(HistoryFileTest, MissingFileIsCreatedAndReadBackAsTyped) {
  HistoryFile file(path_);
  EXPECT_TRUE(file.Load().what.lines().empty());
  // Control codes and 8-bit codes are stored as their glyphs, so no typed
  // byte can end a record or reach a terminal raw.
  std::string typed = "1\x1B[2J\x07 \xB0\x0A\x0D\x7F FOOT";
  file.Record(Prompt::kConvertWhat, typed);
  file.Record(Prompt::kConvertTo, "INCHES");
  file.Record(Prompt::kConvertWhat, "2 MILES");
  std::string raw = ReadRaw();
  for (char c : raw) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  HistoryFile::Contents back = HistoryFile(path_).Load();
  EXPECT_EQ(back.what.lines(), (Lines{typed, "2 MILES"}));
  EXPECT_EQ(back.to.lines(), Lines{"INCHES"});
  EXPECT_EQ(FolderFiles(), Lines{"history"});
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HistoryFileTest, CorruptContentsKeepOnlyGoodRecords) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
  WriteRaw(junk + "\nW good one\n" +
           "W \xC3\x28 invalid UTF-8\n" + "W \xC0\xAF overlong\n" + "W nul\0inside\n"s +
           "W " + std::string(256, 'x') + "\n" +  // longer than a line can be
           "X unknown prompt\nW\n" +
           "W \x1B]0;title\x07 raw escapes\r\n" +  // shown as glyphs when recalled
           "T ☺ glyph ←\n");
  HistoryFile::Contents c = HistoryFile(path_).Load();
  EXPECT_EQ(c.what.lines(), (Lines{"good one", "\x1B]0;title\x07 raw escapes"}));
  EXPECT_EQ(c.to.lines(), Lines{"\x01 glyph \x1B"});
}

TEST_F(HistoryFileTest, HugeFileIsReadOnlyAtItsNewestEnd) {
  std::string big(10 * 1024 * 1024, 'z');  // one 10 MB line
  std::string tail;
  for (int i = 0; i < 1100; ++i) tail += "W line " + std::to_string(i) + "\n";
  WriteRaw("W " + big + "\n" + tail);
  HistoryFile file(path_);
  HistoryFile::Contents c = file.Load();
  ASSERT_EQ(c.what.size(), console::kHistoryLines);
  EXPECT_EQ(c.what[0], "line 100");
  EXPECT_EQ(c.what[999], "line 1099");
  // Writing it again leaves a file of the right size.
  file.Record(Prompt::kConvertWhat, "new");
  EXPECT_LT(fs::file_size(path_), 100'000u);
  EXPECT_EQ(HistoryFile(path_).Load().what[999], "new");
}

TEST_F(HistoryFileTest, UnusablePlacesAreSilentlyLeftAlone) {
  // A directory in the file's place, a file in the folder's place, and a
  // pipe (which would block a plain open).
  fs::create_directories(path_);
  HistoryFile in_dir(path_);
  EXPECT_NO_THROW(in_dir.Record(Prompt::kConvertWhat, "1 FOOT"));
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(in_dir.Load().what.lines().empty());
  EXPECT_EQ(FolderFiles(), Lines{"history"});
  // The line that could not be written goes in at the next chance.
  fs::remove(path_);
  in_dir.Flush();
  EXPECT_EQ(in_dir.Load().what.lines(), Lines{"1 FOOT"});

  std::ofstream(dir_ / "state" / "blocker") << "x";
  HistoryFile blocked((dir_ / "state" / "blocker" / "history").string());
  EXPECT_NO_THROW(blocked.Record(Prompt::kConvertWhat, "1 FOOT"));

  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(HistoryFile(fifo).Load().what.lines().empty());
}

TEST_F(HistoryFileTest, ReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  HistoryFile file(path_);
  file.Record(Prompt::kConvertWhat, "old");
  fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NO_THROW(file.Record(Prompt::kConvertWhat, "new"));
  EXPECT_EQ(file.Load().what.lines(), Lines{"old"});
  fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_all);
  file.Flush();  // the line that could not be written goes in at the next chance
  EXPECT_EQ(file.Load().what.lines(), (Lines{"old", "new"}));
}

TEST_F(HistoryFileTest, RunsAtOnceAddToOneFile) {
  HistoryFile first(path_), second(path_);
  first.Record(Prompt::kConvertWhat, "a1");
  second.Record(Prompt::kConvertWhat, "b1");
  first.Record(Prompt::kConvertWhat, "a2");
  EXPECT_EQ(HistoryFile(path_).Load().what.lines(), (Lines{"a1", "b1", "a2"}));
}

TEST_F(HistoryFileTest, ConcurrentWritersNeitherBreakTheFileNorLoseLines) {
  HistoryFile(path_).Record(Prompt::kConvertTo, "seed");
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      HistoryFile file(path_);
      // At most a line a millisecond: far faster than anyone types, and
      // a gap in which the other run can take the lock.
      for (int i = 0; i < 300; ++i) {
        std::string line = std::to_string(w) + " " + std::string(200, 'x') + std::to_string(i);
        file.Record(Prompt::kConvertWhat, line);
        usleep(1000);
      }
      _exit(0);
    }
    writers.push_back(pid);
  }
  // Every look at the file finds it whole: records only, ending in a newline.
  int looks = 0;
  for (bool running = true; running;) {
    running = false;
    for (pid_t pid : writers) running |= waitpid(pid, nullptr, WNOHANG) == 0;
    std::string raw = ReadRaw();
    ASSERT_FALSE(raw.empty());
    ASSERT_EQ(raw.back(), '\n');
    std::istringstream records(raw);
    for (std::string record; std::getline(records, record);)
      ASSERT_TRUE(record.starts_with("# ") || record.starts_with("W ") || record.starts_with("T "))
          << record;
    ++looks;
  }
  EXPECT_GT(looks, 1);
  for (pid_t pid : writers) waitpid(pid, nullptr, 0);
  EXPECT_EQ(FolderFiles(), Lines{"history"});
  HistoryFile::Contents c = HistoryFile(path_).Load();
  EXPECT_EQ(c.to.lines(), Lines{"seed"});
  EXPECT_EQ(c.what.size(), 600u);
}

// The console recalls at Up what an earlier run typed.
TEST_F(HistoryFileTest, ConsoleRecallsAcrossRuns) {
  for (const char* line : {"62 MILES PER HOUR", "1 FOOT"}) {
    console::Screen screen;
    console::ScriptedTerminal keys;
    console::Console run(screen, keys);
    history::KeepHistoryIn(run, {path_, "/"});
    keys.Type(line);
    keys.Type("\r");
    keys.Press(console::key::Extended(console::key::kUp));
    keys.Type("\r");
    run.Remember(Prompt::kConvertWhat, run.ReadWholeLine(Prompt::kConvertWhat));
    EXPECT_EQ(run.ReadWholeLine(Prompt::kConvertTo), "");
    if (std::string(line) == "1 FOOT") {
      keys.Press(console::key::Extended(console::key::kUp));
      keys.Press(console::key::Extended(console::key::kUp));
      keys.Type("\r");
      EXPECT_EQ(run.ReadWholeLine(Prompt::kConvertWhat), "62 MILES PER HOUR");
    }
  }
}

class HistoryPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
  }
  void TearDown() override {
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[] = {"XDG_STATE_HOME", "HOME"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(HistoryPathTest, StateFolderThenHomeThenNone) {
  struct Case {
    const char *state, *home;
    std::optional<history::HistoryPlace> place;
  };
  const Case cases[] = {
      {"/s", "/h", history::HistoryPlace{"/s/kalidor/history", "/"}},
      {"/x/state/", "/h", history::HistoryPlace{"/x/state/kalidor/history", "/x"}},
      {"relative", "/h", history::HistoryPlace{"/h/.local/state/kalidor/history", "/h"}},
      {"", "/h", history::HistoryPlace{"/h/.local/state/kalidor/history", "/h"}},
      {nullptr, "/h", history::HistoryPlace{"/h/.local/state/kalidor/history", "/h"}},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    Set("XDG_STATE_HOME", c.state);
    Set("HOME", c.home);
    EXPECT_EQ(history::HistoryPath(), c.place)
        << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
  }
}

// A state folder that does not exist yet is made, private to the user,
// and the history is kept in it.
TEST_F(HistoryPathTest, MissingStateFolderIsMadePrivate) {
  std::string pattern = (fs::temp_directory_path() / "kalidor-state-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path state = fs::path(pattern) / "state";
  Set("XDG_STATE_HOME", state.c_str());
  std::optional<history::HistoryPlace> place = history::HistoryPath();
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(history::UnusableFolderReason(*place), std::nullopt);
  HistoryFile(place->path, place->root).Record(Prompt::kConvertWhat, "1 FOOT");
  EXPECT_EQ(HistoryFile(place->path).Load().what.lines(), Lines{"1 FOOT"});
  for (const fs::path& folder : {state, state / "kalidor"})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  fs::remove_all(pattern);
}

// A history folder others can write to, or one of another user's, could
// hold a file of theirs in the history's place: it is not used, and the
// reason says which folder and why.
TEST_F(HistoryFileTest, FolderOthersControlIsNotUsed) {
  struct Case {
    fs::perms mode;
    bool give_away;
    std::optional<std::string> reason;
  };
  const Case cases[] = {
      {fs::perms(0700), false, std::nullopt},
      {fs::perms(0755), false, std::nullopt},
      {fs::perms(0770), false, "kalidor is writable by its group"},
      {fs::perms(0703), false, "kalidor is writable by others"},
      {fs::perms(01777), false, "kalidor is writable by others"},
      {fs::perms(0700), true, "kalidor is owned by user 65534, not by you"},
  };
  fs::path folder = fs::path(path_).parent_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(c.mode) << " " << c.give_away);
    if (c.give_away && geteuid() != 0) continue;  // only root can give a folder away
    fs::create_directories(folder);
    fs::permissions(folder, c.mode);
    if (c.give_away) {
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    std::optional<std::string> reason = history::UnusableFolderReason({path_, dir_.string()});
    if (!c.reason) {
      EXPECT_EQ(reason, std::nullopt);
    } else {
      ASSERT_TRUE(reason.has_value());
      EXPECT_NE(reason->find(folder.string() + " is"), std::string::npos) << *reason;
      EXPECT_NE(reason->find(*c.reason), std::string::npos) << *reason;
    }
    fs::remove_all(folder);
  }
}

// A link in the history's place is read only when it leads to a file of
// the user's: another's would be copied into the user's own history.
TEST_F(HistoryFileTest, LinkedHistoryIsReadOnlyFromTheUsersOwnFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user's";
  fs::create_directories(fs::path(path_).parent_path());
  struct Case {
    uid_t owner;
    Lines read;
  };
  const Case cases[] = {{geteuid(), Lines{"mine"}}, {65534, Lines{}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    fs::path target = dir_ / "target";
    std::ofstream(target) << (c.owner == geteuid() ? "W mine\n" : "W theirs\n");
    ASSERT_EQ(chown(target.c_str(), c.owner, c.owner), 0);
    fs::remove(path_);
    fs::create_symlink(target, path_);
    EXPECT_EQ(HistoryFile(path_).Load().what.lines(), c.read);
    // Nor does a write carry it over.
    HistoryFile(path_).Record(Prompt::kConvertTo, "INCHES");
    EXPECT_EQ(HistoryFile(path_).Load().what.lines(), c.read);
    fs::remove(target);
  }
}

}  // namespace

namespace {

// Twenty runs adding lines at once: every line of every run is in the file
// afterwards, since nobody writes without the lock.
TEST_F(HistoryFileTest, TwentyWritersLoseNothing) {
  constexpr int kWriters = 20, kLines = 45;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      HistoryFile file(path_);
      for (int i = 0; i < kLines; ++i)
        file.Record(Prompt::kConvertWhat, std::to_string(w) + " FOOT " + std::to_string(i));
      _exit(0);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Lines got = HistoryFile(path_).Load().what.lines();
  std::sort(got.begin(), got.end());
  Lines expected;
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kLines; ++i) expected.push_back(std::to_string(w) + " FOOT " + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(FolderFiles(), Lines{"history"});
}

// A run that holds the lock and never lets go (stopped with Ctrl-Z): the
// line stays in memory, the file is not written behind the lock's back, and
// the line is written once the lock is free.
TEST_F(HistoryFileTest, TakenLockKeepsTheLineForLater) {
  HistoryFile file(path_);
  file.Record(Prompt::kConvertWhat, "before");
  pid_t holder = HoldLock();
  ASSERT_GT(holder, 0);
  file.Record(Prompt::kConvertWhat, "held 1");
  file.Record(Prompt::kConvertWhat, "held 2");
  EXPECT_EQ(HistoryFile(path_).Load().what.lines(), Lines{"before"});
  Release(holder);
  file.Record(Prompt::kConvertWhat, "after");
  EXPECT_EQ(HistoryFile(path_).Load().what.lines(),
            (Lines{"before", "held 1", "held 2", "after"}));
}

// A lock still held at the end of a run: the lines go to a file of their
// own beside the history, the run says where, and the next run takes them in.
TEST_F(HistoryFileTest, LinesTheLockKeptOutAtTheEndAreKeptForTheNextRun) {
  {
    HistoryFile file(path_, "/", std::chrono::milliseconds(50));
    file.Record(Prompt::kConvertWhat, "before");
    pid_t holder = HoldLock();
    ASSERT_GT(holder, 0);
    file.Record(Prompt::kConvertWhat, "held 1");
    file.Record(Prompt::kConvertTo, "held 2");
    std::optional<std::string> said = file.Finish();
    Release(holder);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("2 lines kept in "), std::string::npos) << *said;
    EXPECT_EQ(HistoryFile(path_).Load().what.lines(), Lines{"before"});
    Lines files = FolderFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(said->find(*std::find_if(files.begin(), files.end(),
                                       [](const std::string& f) { return f != "history"; })),
              std::string::npos);
  }
  HistoryFile next(path_);
  next.MergeUnsaved();
  HistoryFile::Contents contents = next.Load();
  EXPECT_EQ(contents.what.lines(), (Lines{"before", "held 1"}));
  EXPECT_EQ(contents.to.lines(), Lines{"held 2"});
  EXPECT_EQ(FolderFiles(), Lines{"history"});
}

// Only what a killed run can have left goes at the next write: an old
// temporary of our name. Copies of the history, a temporary another run
// may be writing now, and anything not a regular file stay.
TEST_F(HistoryFileTest, OnlyOldTemporariesOfOurNameAreRemoved) {
  WriteRaw("W old\n");
  std::string folder = fs::path(path_).parent_path().string();
  struct Case {
    const char* name;
    bool old, stays;
  };
  const Case cases[] = {
      {"history.backup", true, true}, {"history.2026Q4", true, true},
      {"history.Ab3xYz", true, true}, {"notes.Ab3xYz", true, true},
      {".history.tmp.AbCdEf", false, true}, {".history.tmp.GhIjKl", true, false},
      {".history.tmp.toolong", true, true},
  };
  for (const Case& c : cases) {
    std::string file = folder + "/" + c.name;
    std::ofstream(file) << "junk";
    if (c.old) {
      timeval times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
      ASSERT_EQ(utimes(file.c_str(), times), 0);
    }
  }
  // An old directory and link of the temporaries' form are not ours either.
  ASSERT_EQ(mkdir((folder + "/.history.tmp.dirdir").c_str(), 0700), 0);
  ASSERT_EQ(symlink("history.backup", (folder + "/.history.tmp.linkln").c_str()), 0);
  timeval times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimes((folder + "/.history.tmp.dirdir").c_str(), times), 0);
  ASSERT_EQ(lutimes((folder + "/.history.tmp.linkln").c_str(), times), 0);
  Lines others_own;  // an old temporary of another user's, where one can be made
  if (geteuid() == 0) {
    std::string file = folder + "/.history.tmp.NoBody";
    std::ofstream(file) << "junk";
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    others_own.push_back(".history.tmp.NoBody");
  }

  HistoryFile(path_).Record(Prompt::kConvertTo, "INCHES");
  Lines files = FolderFiles();
  std::sort(files.begin(), files.end());
  Lines expected = {"history", ".history.tmp.dirdir", ".history.tmp.linkln"};
  expected.insert(expected.end(), others_own.begin(), others_own.end());
  for (const Case& c : cases)
    if (c.stays) expected.push_back(c.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
  EXPECT_EQ(HistoryFile(path_).Load().to.lines(), Lines{"INCHES"});
}

// A home folder that does not exist is not made; folders below one that
// does are.
TEST_F(HistoryFileTest, OnlyFoldersBelowAnExistingRootAreMade) {
  fs::path home = dir_ / "no-such-home";
  {
    HistoryFile file((home / ".local/state/kalidor/history").string(), home.string());
    file.Record(Prompt::kConvertWhat, "1 FOOT");
  }
  EXPECT_FALSE(fs::exists(home));
  fs::create_directory(home);
  {
    HistoryFile file((home / ".local/state/kalidor/history").string(), home.string());
    file.Record(Prompt::kConvertWhat, "1 FOOT");
  }
  EXPECT_EQ(HistoryFile((home / ".local/state/kalidor/history").string()).Load().what.lines(),
            Lines{"1 FOOT"});
}

}  // namespace
