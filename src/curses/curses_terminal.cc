#include "curses/curses_terminal.h"

#include <langinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "base/cp437.h"
#include "base/cp437_ascii.h"
#include "console/terminal_codes.h"
#include "curses/curses_module.h"
#include "curses/curses_table.h"

static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
              COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7);

namespace console {
namespace {

// How long the rest of an escape sequence may take to arrive before its
// Escape counts as the Escape key.
constexpr int kEscapeDelayMs = 25;
constexpr int kMaxReadFailures = 3;
constexpr char kTooSmall[] = "KALIDOR needs a terminal of at least 80 columns by 25 rows;";
// The terminal's default cursor shape (DECSCUSR 0), not terminfo's Se,
// which is a steady block whatever the user had.
constexpr char kDefaultShape[] = "\x1b[0 q";

SCREEN* g_screen = nullptr;

// What a signal handler needs to give the terminal back without curses
// (which is not safe to call there): the terminal modes from before and the
// control strings that leave the program's modes, prepared in advance.
struct termios g_saved_modes;
bool g_have_saved_modes = false;
char g_restore[512];
std::size_t g_restore_length = 0;
volatile sig_atomic_t g_taken_over = 0;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGABRT,
                                 SIGBUS,  SIGFPE, SIGILL,  SIGPIPE};
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

// SIGWINCH and SIGCONT only write a byte here; the key wait polls for it and
// follows the new size, or takes the terminal back, outside the handler.
constexpr char kWindowChanged = 'W', kContinued = 'C';
int g_wake_pipe[2] = {-1, -1};
constexpr int kWatchedSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
struct sigaction g_previous_watched[std::size(kWatchedSignals)];

void Wake(char byte) {
  if (g_wake_pipe[1] >= 0) (void)!write(g_wake_pipe[1], &byte, 1);
}

// Writes the bytes to the terminal as one unbuffered piece; safe in a
// signal handler.
void WriteAll(const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(STDOUT_FILENO, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// Whether the terminal is ours to write to: a stopped or background job
// that wrote would be stopped again (SIGTTOU) or scribble over the shell.
bool InForeground() { return tcgetpgrp(STDOUT_FILENO) == getpgrp(); }

// Gives the terminal back from a signal handler. Output goes out only while
// the terminal is ours; the modes are set in any case, with SIGTTOU held
// off so that a background job is not stopped for it.
void RestoreNow() {
  if (!g_taken_over) return;
  g_taken_over = 0;
  if (InForeground()) WriteAll(g_restore, g_restore_length);
  if (g_have_saved_modes) {
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    // What was typed and not read yet goes too: it was meant for us, not
    // for the shell that reads next.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_modes);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
}

// Stops the process as SIGTSTP does by default and returns once it is
// continued, with this program's SIGTSTP handling back in place. Safe in a
// signal handler.
void StopHere() {
  struct sigaction stop{}, previous{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
}

extern "C" void OnWatchedSignal(int sig) {
  int saved_errno = errno;
  if (sig == SIGWINCH) {
    Wake(kWindowChanged);
  } else if (sig == SIGCONT) {
    Wake(kContinued);
  } else if (sig == SIGTSTP) {
    // A stop sent from outside (kill -TSTP): give the terminal back, stop,
    // and have the key wait take it again once continued.
    bool was_ours = g_taken_over != 0;
    RestoreNow();
    StopHere();
    g_taken_over = was_ours ? 1 : 0;
  }
  errno = saved_errno;
}

void WatchSignals() {
  if (g_wake_pipe[0] < 0 && pipe2(g_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  struct sigaction action{};
  action.sa_handler = OnWatchedSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i)
    sigaction(kWatchedSignals[i], &action, &g_previous_watched[i]);
}

void UnwatchSignals() {
  for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i)
    sigaction(kWatchedSignals[i], &g_previous_watched[i], nullptr);
  for (int& fd : g_wake_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

struct WakeReasons {
  bool window_changed = false;
  bool continued = false;
};

WakeReasons DrainWakePipe() {
  WakeReasons reasons;
  char bytes[64];
  ssize_t n;
  while (g_wake_pipe[0] >= 0 && (n = read(g_wake_pipe[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == kWindowChanged) reasons.window_changed = true;
      if (bytes[i] == kContinued) reasons.continued = true;
    }
  }
  return reasons;
}

extern "C" void OnFatalSignal(int sig) {
  int saved_errno = errno;
  RestoreNow();
  // The default action runs once this handler returns: the process ends as
  // the signal meant (a crash still dumps core).
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

// A terminfo string, or empty when the terminal has none. Padding marks
// ("$<5>") are dropped: the handler writes the bytes directly.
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

// Control strings outside curses' own (the cursor shape) go straight to the
// terminal, after curses has flushed its frame, so they arrive in order and
// at once rather than sitting in a stdio buffer until exit.
void WriteNow(const std::string& text) {
  std::fflush(stdout);
  WriteAll(text.data(), text.size());
}

void PrepareRestore(const CursesTable& c, bool block_shape, const std::string& paste_off) {
  std::string text =
      Capability(c, "sgr0") + Capability(c, "cnorm") + Capability(c, "rmkx") + paste_off;
  if (block_shape) text += kDefaultShape;
  text += Capability(c, "rmcup");
  g_restore_length = std::min(text.size(), sizeof g_restore);
  std::memcpy(g_restore, text.data(), g_restore_length);
}

void InstallSignalHandlers() {
  struct sigaction action{};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], nullptr, &g_previous[i]);
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kFatalSignals[i], &action, nullptr);
  }
}

// Why the terminal type cannot be used, or empty when it can. One that
// cannot place the cursor (dumb, or a printing terminal) would show the
// screen as one long scroll.
std::string TerminalTypeFault(const CursesTable& c, const std::string& term) {
  int status = 0;
  if (c.setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return "the terminal type \"" + term + "\" (TERM) is unknown: no terminfo entry describes it";
  const char* cup = c.tigetstr("cup");
  bool ok = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  c.del_curterm(*c.cur_term);
  *c.cur_term = nullptr;
  if (ok) return {};
  return "cannot use the terminal type \"" + term + "\": it cannot place the cursor";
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

void RemoveSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &g_previous[i], nullptr);
}

// The user's character set, as curses programs follow it: glyphs in UTF-8
// only when the locale says the terminal takes it. Another one gets 7-bit
// text, since its bytes above 0x7F may act as controls (0x9D opens an
// OSC, 0x9A asks the terminal to identify itself). Only LC_CTYPE is
// touched, so numbers keep the C locale.
bool FollowCharacterLocale() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) std::setlocale(LC_CTYPE, "C");
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

CursesTerminal::CursesTerminal() : curses_(LoadCurses()) {
  utf8_ = FollowCharacterLocale();
  decoder_.SetUtf8(utf8_);
  g_have_saved_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    throw std::runtime_error("the terminal type is not set (TERM)");
  if (std::string fault = TerminalTypeFault(curses_, term); !fault.empty())
    throw std::runtime_error(fault);
  std::string entry = EntryFor(curses_, term);
  g_screen = curses_.newterm(entry.c_str(), stdout, stdin);
  if (g_screen == nullptr)
    throw std::runtime_error(std::string("cannot use the terminal type \"") + term + "\"");
  curses_.set_term(g_screen);
  open_ = true;
  curses_.raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-\ arrive as bytes
  curses_.noecho();
  curses_.nonl();
  // Keys are read and decoded here, not by curses: its decoding knows only
  // the sequences of the terminfo entry, and typed the rest as characters.
  curses_.intrflush(*curses_.stdscr, FALSE);
  curses_.typeahead(-1);  // finish every frame even while keys are waiting
  for (auto& row : pairs_) row.fill(-1);
  if (curses_.has_colors()) {
    curses_.start_color();
    colours_ = *curses_.colour_count;
    // The text colour is the terminal's normal colour pair: curses returns
    // to the normal pair after every frame, and a typed character then costs
    // the character alone instead of two colour changes. Blanks curses
    // makes itself (beyond 80x25, a scrolled row) are blue too.
    TerminalColour text = MapColour(kYellow, kBlue, colours_);
    if (curses_.assume_default_colors(text.foreground, text.background) == OK)
      pairs_[text.foreground][text.background] = 0;
  }
  curses_.leaveok(*curses_.stdscr, FALSE);
  // The text area scrolls on the terminal by its scrolling region.
  curses_.idlok(*curses_.stdscr, TRUE);
  curses_.scrollok(*curses_.stdscr, TRUE);
  block_shape_set_ = false;
  std::tie(paste_on_, paste_off_) = PasteModes(curses_, term);
  paste_due_ = !paste_on_.empty();
  PrepareRestore(curses_, !Capability(curses_, "Ss").empty(), paste_off_);
  g_taken_over = 1;
  InstallSignalHandlers();
  WatchSignals();
  AskForRoom();
}

// xterm-like terminals change their size on request; others ignore it. The
// size is given back at exit.
void CursesTerminal::AskForRoom() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || std::string_view(term).substr(0, 5) != "xterm") return;
  if (*curses_.line_count >= kRows && *curses_.column_count >= kColumns) return;
  asked_size_ = {*curses_.line_count, *curses_.column_count};
  WriteNow("\x1b[8;" + std::to_string(std::max(*curses_.line_count, kRows)) + ";" +
           std::to_string(std::max(*curses_.column_count, kColumns)) + "t");
}

CursesTerminal::~CursesTerminal() { Close(); }

void CursesTerminal::Close(const Screen* last_page) {
  if (!open_) return;
  open_ = false;
  RemoveSignalHandlers();
  UnwatchSignals();
  curses_.curs_set(1);
  curses_.endwin();
  WriteNow(paste_off_);
  if (block_shape_set_) WriteNow(kDefaultShape);
  // Without an alternate screen the run's rows would stay above the page
  // (or the shell's prompt): the screen is cleared as the program ends.
  if (Capability(curses_, "rmcup").empty()) WriteNow(Capability(curses_, "clear"));
  if (asked_size_.first > 0)
    WriteNow("\x1b[8;" + std::to_string(asked_size_.first) + ";" +
             std::to_string(asked_size_.second) + "t");
  g_taken_over = 0;
  curses_.delscreen(g_screen);
  g_screen = nullptr;
  // Keys typed and not read are dropped with the modes: a paste or keys
  // typed ahead of the exit must not reach the shell as commands.
  if (g_have_saved_modes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_modes);
  if (last_page != nullptr) {
    std::string text = PageText(*last_page, isatty(STDOUT_FILENO) != 0, colours_, utf8_);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
}

short CursesTerminal::PairFor(int foreground, int background) {
  short& pair = pairs_[foreground & 15][background & 7];
  if (pair >= 0) return pair;
  if (last_pair_ + 1 >= *curses_.pair_count) return 0;
  ++last_pair_;
  curses_.init_pair(last_pair_, static_cast<short>(foreground), static_cast<short>(background));
  pair = last_pair_;
  return pair;
}

const CursesTerminal::Look& CursesTerminal::LookOf(int foreground, int background) {
  Look& look = looks_[foreground & 31][background & 7];
  if (look.pair >= 0) return look;
  look.pair = 0;
  if (colours_ > 0) {
    TerminalColour c = MapColour(foreground, background, colours_);
    look.pair = PairFor(c.foreground, c.background);
    if (c.bold) look.attributes |= A_BOLD;
    if (c.blink) look.attributes |= A_BLINK;
  } else if (foreground >= 16) {
    look.attributes |= A_BLINK;
  }
  return look;
}

void CursesTerminal::SetCursor(int state) {
  if (state == cursor_state_) return;
  cursor_state_ = state;
  if (state == 0) {
    curses_.curs_set(0);
    return;
  }
  if (curses_.curs_set(2) == ERR) curses_.curs_set(1);
  if (!block_shape_set_) shape_due_ = !Capability(curses_, "Ss").empty();
}

// The modes outside curses' own: the cursor shape and bracketed paste.
void CursesTerminal::SendModes() {
  if (paste_due_) {
    paste_due_ = false;
    WriteNow(paste_on_);
  }
  if (!shape_due_) return;
  shape_due_ = false;
  const char* shape = curses_.tiparm(Capability(curses_, "Ss").c_str(), 1);  // a blinking block
  if (shape == nullptr) return;
  WriteNow(shape);
  block_shape_set_ = true;
}

void CursesTerminal::DrawTooSmall() {
  curses_.erase();
  curses_.attrset(A_NORMAL);
  // The size is part of the notice, so the user sees what to change.
  std::string notice = std::string(kTooSmall) + " this one is " +
                       std::to_string(*curses_.column_count) + " by " + std::to_string(*curses_.line_count) +
                       ". To go on, make it larger: run resize -s 25 80 in it, or drag the "
                       "window's edge. To leave, press / or \\ or Escape or Ctrl-C.";
  std::string_view text = notice;
  int width = std::max(*curses_.column_count, 1);
  int row = 0;
  while (!text.empty() && row < *curses_.line_count) {
    std::size_t take = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
    if (take < text.size()) {
      std::size_t blank = text.rfind(' ', take);
      if (blank != std::string_view::npos && blank > 0) take = blank;
    }
    curses_.mvaddnstr(row++, 0, text.data(), static_cast<int>(take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  SetCursor(0);
  curses_.refresh();
}

void CursesTerminal::Draw(const Screen& screen) {
  bool whole = garbled_ || stale_ || !drawn_valid_;
  if (garbled_) {
    // Something else wrote on the terminal: start from a cleared screen.
    curses_.erase();
    curses_.clearok(*curses_.curscr, TRUE);
  } else if (stale_) {
    // Only the size changed: every row is written again, with no clearing
    // in between to flash.
    curses_.redrawwin(*curses_.stdscr);
  }
  stale_ = garbled_ = false;
  drawn_version_ = screen.Version();
  too_small_ = *curses_.line_count < kRows || *curses_.column_count < kColumns;
  if (too_small_) {
    DrawTooSmall();
    garbled_ = true;  // the model comes back in full, notice gone, once there is room
    drawn_valid_ = false;
    return;
  }
  long scrolled = screen.ScrollCount() - drawn_scrolls_;
  if (!whole && scrolled > 0 && scrolled < kTextRows) ScrollTextArea(static_cast<int>(scrolled));
  drawn_scrolls_ = screen.ScrollCount();
  for (int row = 1; row <= kRows; ++row) DrawRow(screen, row, whole);
  drawn_valid_ = true;
  // In the after-the-end state the model keeps column 80.
  curses_.move(screen.Row() - 1, screen.Column() - 1);
  SetCursor(screen.CursorVisible() ? 1 : 0);
  curses_.refresh();
  SendModes();
}

// The rows the model scrolled move on the terminal by its scrolling region
// (one short sequence) instead of being written again.
void CursesTerminal::ScrollTextArea(int rows) {
  curses_.setscrreg(0, kTextRows - 1);
  curses_.wscrl(*curses_.stdscr, rows);
  for (int row = 0; row < kTextRows; ++row) {
    if (row + rows < kTextRows) {
      drawn_codes_[row] = drawn_codes_[row + rows];
      drawn_fg_[row] = drawn_fg_[row + rows];
      drawn_bg_[row] = drawn_bg_[row + rows];
      drawn_store_[row] = drawn_store_[row + rows];
      drawn_changes_[row] = drawn_changes_[row + rows];
    } else {
      drawn_fg_[row].fill(0xff);  // no colour of the model: drawn afresh
      drawn_store_[row] = -1;
    }
  }
}

void CursesTerminal::DrawRow(const Screen& screen, int row, bool whole) {
  const char* codes = screen.RowCodeView(row).data();
  const uint8_t* fg = screen.RowForegrounds(row);
  const uint8_t* bg = screen.RowBackgrounds(row);
  auto& drawn_codes = drawn_codes_[row - 1];
  auto& drawn_fg = drawn_fg_[row - 1];
  auto& drawn_bg = drawn_bg_[row - 1];
  int store = screen.RowStore(row);
  unsigned long changes = screen.RowChanges(row);
  if (!whole && drawn_store_[row - 1] == store && drawn_changes_[row - 1] == changes) return;
  drawn_store_[row - 1] = store;
  drawn_changes_[row - 1] = changes;
  int first = 0, last = kColumns - 1;
  if (!whole) {
    auto same = [&](int c) {
      return drawn_codes[c] == static_cast<uint8_t>(codes[c]) && drawn_fg[c] == fg[c] &&
             drawn_bg[c] == bg[c];
    };
    if (std::memcmp(drawn_codes.data(), codes, kColumns) == 0 &&
        std::memcmp(drawn_fg.data(), fg, kColumns) == 0 &&
        std::memcmp(drawn_bg.data(), bg, kColumns) == 0)
      return;
    while (same(first)) ++first;
    while (same(last)) --last;
  }
  cchar_t cells[kColumns];
  for (int c = first; c <= last; ++c) {
    auto code = static_cast<uint8_t>(codes[c]);
    const Look& look = LookOf(fg[c], bg[c]);
    attr_t attributes = look.attributes;
    wchar_t glyph[2] = {0, L'\0'};
    if (utf8_) {
      glyph[0] = static_cast<wchar_t>(base::GlyphOf(code));
    } else {
      // The terminal's own line set where it has the shape in 7 bits, else
      // the look-alike.
      base::AsciiGlyph g = base::AsciiGlyphOf(code);
      glyph[0] = static_cast<unsigned char>(g.ascii);
      if (g.line != 0) {
        chtype line = curses_.acs_map[static_cast<unsigned char>(g.line)];
        chtype text = line & A_CHARTEXT;
        if ((line & A_ALTCHARSET) != 0 && text >= 0x20 && text < 0x7f) {
          glyph[0] = static_cast<wchar_t>(text);
          attributes |= A_ALTCHARSET;
        }
      }
    }
    curses_.setcchar(&cells[c], glyph, attributes, look.pair, nullptr);
    drawn_codes[c] = code;
    drawn_fg[c] = fg[c];
    drawn_bg[c] = bg[c];
  }
  curses_.mvadd_wchnstr(row - 1, first, cells + first, last - first + 1);
}

void CursesTerminal::Present(const Screen& screen) {
  if (!open_) return;
  if (!stale_ && !garbled_ && screen.Version() == drawn_version_) return;
  // Continued in the background (bash's kill continues a stopped job before
  // its signal arrives): drawing would stop the program again for terminal
  // output. The screen comes back whole when fg continues it.
  if (!InForeground()) {
    garbled_ = true;
    return;
  }
  Draw(screen);
}

// After a stop the shell owned the terminal: its modes, its screen and the
// cursor shape are taken back and the model is painted again.
void CursesTerminal::TakeBack() {
  curses_.endwin();  // curses then re-enters every mode of its own at the next frame
  cursor_state_ = -1;
  block_shape_set_ = false;
  paste_due_ = !paste_on_.empty();
  garbled_ = true;
  FollowSize();
}

void CursesTerminal::FollowSize() {
  struct winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != *curses_.line_count || size.ws_col != *curses_.column_count)) {
    curses_.resizeterm(size.ws_row, size.ws_col);
    stale_ = true;  // a signal without a new size repaints nothing
  }
}

void CursesTerminal::Suspend() {
  cursor_state_ = -1;
  curses_.endwin();
  WriteNow(paste_off_);
  if (block_shape_set_) WriteNow(kDefaultShape);
  block_shape_set_ = false;
  paste_due_ = !paste_on_.empty();
  g_taken_over = 0;  // given back already: a signal meanwhile writes nothing
  StopHere();  // stopped here until the shell continues the program
  g_taken_over = 1;
  // The next refresh returns to the program's modes and repaints what the
  // shell left; the size may have changed meanwhile.
  (void)DrainWakePipe();
  garbled_ = true;
  FollowSize();
}

std::string CursesTerminal::WaitKey(const Screen& screen) {
  int failures = 0;
  for (;;) {
    while (!pending_.empty()) {
      KeyEvent event = std::move(pending_.front());
      pending_.pop_front();
      switch (event.kind) {
        case KeyEvent::kKey:
          if (!too_small_) return event.text;
          // Keys typed blind, with the screen not shown, are dropped, but
          // the exit keys of the prompts still leave: a terminal that will
          // not grow (xterm ignores the size request by default) is no trap.
          if (event.text == "/" || event.text == "\\" || event.text == "\x1b") throw ExitRequest{};
          break;
        case KeyEvent::kInterrupt: throw ExitRequest{};
        case KeyEvent::kSuspend: Suspend(); break;
      }
    }
    Present(screen);
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
    int ready = poll(fds, g_wake_pipe[0] >= 0 ? 2 : 1, decoder_.Pending() ? kEscapeDelayMs : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw InputEnded();
    }
    std::vector<KeyEvent> events;
    if (ready == 0) decoder_.Flush(events);
    if (fds[1].revents & POLLIN) {
      WakeReasons reasons = DrainWakePipe();
      if (reasons.continued) TakeBack();
      else if (reasons.window_changed) FollowSize();
    }
    if (fds[0].revents & POLLNVAL) throw InputEnded();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      uint8_t bytes[256];
      ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
      if (got == 0) throw InputEnded();  // the terminal has gone
      if (got < 0) {
        if (errno != EINTR && errno != EAGAIN && ++failures >= kMaxReadFailures)
          throw InputEnded();
        continue;
      }
      failures = 0;
      for (ssize_t i = 0; i < got; ++i) decoder_.Feed(bytes[i], events);
    }
    for (KeyEvent& event : events) pending_.push_back(std::move(event));
  }
}

}  // namespace console
