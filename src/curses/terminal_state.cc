#include "curses/terminal_state.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "curses/curses_table.h"
#include "curses/curses_terminal.h"
#include "curses/terminfo_probe.h"

namespace console {
namespace curses_detail {

// What a signal handler needs to give the terminal back without curses
// (which is not safe to call there): the terminal modes from before and the
// control strings that leave the program's modes (g_restore, below),
// prepared in advance.
struct termios g_saved_modes;
bool g_have_saved_modes = false;
volatile sig_atomic_t g_taken_over = 0;

// SIGWINCH and SIGCONT only write a byte here; the key wait polls for it and
// follows the new size, or takes the terminal back, outside the handler.
int g_wake_pipe[2] = {-1, -1};

namespace {

char g_restore[512];
std::size_t g_restore_length = 0;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGABRT,
                                 SIGBUS,  SIGFPE, SIGILL,  SIGPIPE};
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

constexpr char kWindowChanged = 'W', kContinued = 'C';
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

extern "C" void OnFatalSignal(int sig) {
  int saved_errno = errno;
  RestoreNow();
  // The default action runs once this handler returns: the process ends as
  // the signal meant (a crash still dumps core).
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

}  // namespace

// Whether the terminal is ours to write to: a stopped or background job
// that wrote would be stopped again (SIGTTOU) or scribble over the shell.
bool InForeground() { return tcgetpgrp(STDOUT_FILENO) == getpgrp(); }

// Control strings outside curses' own (the cursor shape) go straight to the
// terminal, after curses has flushed its frame, so they arrive in order and
// at once rather than sitting in a stdio buffer until exit.
void WriteNow(const std::string& text) {
  std::fflush(stdout);
  WriteAll(text.data(), text.size());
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

void RemoveSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &g_previous[i], nullptr);
}

}  // namespace curses_detail

namespace {

using curses_detail::DrainWakePipe;
using curses_detail::g_taken_over;
using curses_detail::kDefaultShape;
using curses_detail::StopHere;
using curses_detail::WriteNow;

}  // namespace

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

}  // namespace console
