#include "curses/terminfo_probe.h"

#include <unistd.h>

#include <cstring>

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

// The entry curses is to use. With 8 colours the ordinary text is the plain
// yellow (its bright form would need bold, and with it a reset and every
// attribute again at each typed key); the same terminal's 16-colour entry,
// where one is installed (ncurses-term has xterm-16color, screen-16color
// ...), shows the bright yellow at the same cost.
std::string EntryFor(const CursesTable& c, const std::string& term) {
  auto colours = [&c](const std::string& name) {
    int status = 0;
    if (c.setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) return -1;
    int n = c.tigetnum("colors");
    c.del_curterm(*c.cur_term);
    *c.cur_term = nullptr;
    return n;
  };
  if (colours(term) != 8) return term;
  std::string richer = term + "-16color";
  return colours(richer) >= 16 ? richer : term;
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
