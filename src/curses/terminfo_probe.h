#pragma once
// What the terminal's terminfo entry says it can do, asked through the
// curses table: before curses takes the terminal (whether the type can be
// used, and which entry), and after (the control strings outside curses'
// own).
#include <string>
#include <string_view>
#include <utility>

namespace console {

struct CursesTable;

namespace curses_detail {

// A terminfo string of the current entry, or empty when it has none.
std::string Capability(const CursesTable& c, const char* name);
// Why the terminal type cannot be used, or empty when it can.
std::string TerminalTypeFault(const CursesTable& c, const std::string& term);
// The terminfo entry curses is to use for the terminal type, and the
// folder to read it from (TERMINFO while curses reads it), empty for the
// usual places.
struct Entry {
  std::string name;
  std::string folder;
};
Entry EntryFor(const CursesTable& c, const std::string& term, const std::string& own_folder);

// TERMINFO names a folder for as long as this lives (none when empty),
// then is as it was.
class TerminfoFolder {
 public:
  explicit TerminfoFolder(const std::string& folder);
  ~TerminfoFolder();
  TerminfoFolder(const TerminfoFolder&) = delete;
  TerminfoFolder& operator=(const TerminfoFolder&) = delete;

 private:
  bool set_ = false;
  bool had_ = false;
  std::string old_;
};
// The strings that turn bracketed paste on and off, or two empty ones.
std::pair<std::string, std::string> PasteModes(const CursesTable& c, std::string_view term);

}  // namespace curses_detail

}  // namespace console
