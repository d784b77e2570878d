// The curses terminal's keys: read from standard input and decoded here,
// between the wakes of a resize or a continue.
#include "curses/curses_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "curses/terminal_state.h"

namespace console {
namespace {

using curses_detail::DrainWakePipe;
using curses_detail::g_wake_pipe;
using curses_detail::WakeReasons;

// How long the rest of an escape sequence may take to arrive before its
// Escape counts as the Escape key: long enough for an arrow key over a slow
// link or a loaded machine, since a lone Escape leaves the prompt.
constexpr int kEscapeDelayMs = 100;
constexpr int kMaxReadFailures = 3;
// A bracketed paste arrives at once; this long without a byte, its end
// marker is taken as lost and the keys act again.
constexpr int kPasteIdleMs = 2000;

}  // namespace

// ESCDELAY, in milliseconds as curses reads it, chooses another time; a
// value that is no whole number up to a minute is ignored.
int EscapeDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kEscapeDelayMs;
  long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kEscapeDelayMs;
    value = value * 10 + (*c - '0');
    if (value > 60000) return kEscapeDelayMs;
  }
  return static_cast<int>(value);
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
    int wait = decoder_.Pending() ? escape_delay_ms_ : decoder_.InPaste() ? kPasteIdleMs : -1;
    int ready = poll(fds, g_wake_pipe[0] >= 0 ? 2 : 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw InputEnded();
    }
    std::vector<KeyEvent> events;
    if (ready == 0) {
      if (decoder_.Pending()) decoder_.Flush(events);
      else decoder_.EndPaste(events);
    }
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
