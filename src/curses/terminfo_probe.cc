#include "curses/terminfo_probe.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/trusted_path.h"
#include "console/terminal_codes.h"
#include "curses/curses_table.h"

namespace console {
namespace curses_detail {

// A terminfo string, or empty when the terminal has none. Padding marks
// ("$<5>") are dropped: the signal handler writes the bytes directly.
std::string Capability(const CursesTable& c, const char* name) {
  char* value = c.tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// Why the terminal type cannot be used, or empty when it can. One that
// cannot place the cursor (dumb, or a printing terminal) would show the
// screen as one long scroll.
std::string TerminalTypeFault(const CursesTable& c, const std::string& term) {
  int status = 0;
  if (c.setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return TerminalTypeNamed(term) + " (TERM) is unknown: no terminfo entry describes it";
  const char* cup = c.tigetstr("cup");
  bool ok = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  c.del_curterm(*c.cur_term);
  *c.cur_term = nullptr;
  if (ok) return {};
  return "cannot use " + TerminalTypeNamed(term) + ": it cannot place the cursor";
}

TerminfoFolder::TerminfoFolder(const std::string& folder) {
  if (folder.empty()) return;
  if (const char* old = std::getenv("TERMINFO")) {
    had_ = true;
    old_ = old;
  }
  set_ = setenv("TERMINFO", folder.c_str(), 1) == 0;
}

TerminfoFolder::~TerminfoFolder() {
  if (!set_) return;
  if (had_) setenv("TERMINFO", old_.c_str(), 1);
  else unsetenv("TERMINFO");
}

// The entry curses is to use. With 8 colours the bright yellow text needs
// bold, and with it a reset and every attribute again at each typed key;
// the same terminal's 16-colour entry, where one is installed (ncurses-term
// has xterm-16color, linux-16color ...), shows it at one byte a key, and
// so does the module's own entry for the type, which draws the bright
// colours bold. Without either, the ordinary text is the plain yellow.
Entry EntryFor(const CursesTable& c, const std::string& term, const std::string& own_folder) {
  auto colours = [&c](const std::string& name) {
    int status = 0;
    if (c.setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) return -1;
    int n = c.tigetnum("colors");
    c.del_curterm(*c.cur_term);
    *c.cur_term = nullptr;
    return n;
  };
  if (colours(term) != 8) return {term, {}};
  std::string richer = term + "-16color";
  if (colours(richer) >= 16) return {richer, {}};
  // Only a type of the module's list, by a name no other entry has, and only
  // from a folder nobody else can write to.
  std::string own = "kalidor-" + term;
  if (own_folder.empty() || term.find('/') != std::string::npos ||
      base::UntrustedPathReason(own_folder + "/k/" + own))
    return {term, {}};
  TerminfoFolder reading(own_folder);
  return colours(own) >= 16 ? Entry{own, own_folder} : Entry{term, {}};
}

// Bracketed paste, from terminfo's BE and BD where the entry has them, else
// for the families known to have it (their entries often lack the names).
std::pair<std::string, std::string> PasteModes(const CursesTable& c, std::string_view term) {
  std::string on = Capability(c, "BE"), off = Capability(c, "BD");
  if (!on.empty() && !off.empty()) return {on, off};
  for (std::string_view family : {"xterm", "screen", "tmux", "rxvt", "vte", "gnome", "konsole",
                                  "alacritty", "kitty", "foot", "st-", "putty"})
    if (term.substr(0, family.size()) == family) return {"\x1b[?2004h", "\x1b[?2004l"};
  return {};
}

}  // namespace curses_detail
}  // namespace console
