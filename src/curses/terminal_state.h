#pragma once
// The terminal as the program found it, and the signals that take it from
// the program: fatal ones give it back from their handler, without curses;
// a resize or a continue only wakes the key wait, through a pipe; a stop
// from outside gives it back until the program is continued.
#include <termios.h>

#include <csignal>
#include <string>

namespace console {

struct CursesTable;

namespace curses_detail {

// The terminal's default cursor shape (DECSCUSR 0), not terminfo's Se,
// which is a steady block whatever the user had.
inline constexpr char kDefaultShape[] = "\x1b[0 q";

// The terminal modes from before the program took the terminal.
extern struct termios g_saved_modes;
extern bool g_have_saved_modes;
// Set while the terminal is the program's: a signal then gives it back.
extern volatile sig_atomic_t g_taken_over;
// The pipe a resize or a continue writes to; the key wait polls its end 0
// (-1 while it is not open).
extern int g_wake_pipe[2];

// Whether the terminal is ours to write to.
bool InForeground();
// Writes the text to the terminal at once, after what stdout holds.
void WriteNow(const std::string& text);

// The resize, continue and stop signals, from WatchSignals to
// UnwatchSignals.
void WatchSignals();
void UnwatchSignals();

struct WakeReasons {
  bool window_changed = false;
  bool continued = false;
};
// Empties the pipe, and says which signals wrote to it.
WakeReasons DrainWakePipe();

// Prepares the control strings a signal handler writes to give the
// terminal back.
void PrepareRestore(const CursesTable& c, bool block_shape, const std::string& paste_off);
// The fatal signals give the terminal back, from InstallSignalHandlers to
// RemoveSignalHandlers.
void InstallSignalHandlers();
void RemoveSignalHandlers();

}  // namespace curses_detail

}  // namespace console
