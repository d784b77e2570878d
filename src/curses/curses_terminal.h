#pragma once
// The console on a real terminal through ncursesw: presents the screen model
// at the top-left of the terminal and reads keys as console key texts. Its
// curses calls go through the curses module's table (curses_module.h).
// Taking the terminal and giving it back are in curses_terminal.cc, frames
// in curses_drawing.cc, keys in curses_input.cc, signals and the terminal's
// modes in terminal_state.cc, and what terminfo says in terminfo_probe.cc.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

struct CursesTable;

// How long an Escape waits for the rest of a sequence (curses_input.cc).
int EscapeDelayMs();

class CursesTerminal : public Terminal {
 public:
  // Loads the curses module and takes over the terminal of standard input
  // and output; throws std::runtime_error, the terminal untouched, when the
  // module cannot be loaded or the terminal cannot be used. From here until
  // Close the terminal is given back on any fatal signal too.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Draws what changed on the screen since the last frame.
  void Present(const Screen& screen) override;
  // Ctrl-C throws ExitRequest; an input that has closed throws InputEnded.
  std::string WaitKey(const Screen& screen) override;

  // Gives the terminal back as it was. With a page, its 25 rows are then
  // written to standard output so that they stay visible. Calls after the
  // first do nothing.
  void Close(const Screen* last_page = nullptr);

 private:
  // Frames (curses_drawing.cc).
  void Draw(const Screen& screen);
  void DrawRow(const Screen& screen, int row, bool whole);
  void ScrollTextArea(int rows);
  void DrawTooSmall();
  void SetCursor(int state);
  void SendModes();
  short PairFor(int foreground, int background);
  struct Look {
    unsigned attributes = 0;
    short pair = -1;  // -1 until worked out
  };
  const Look& LookOf(int foreground, int background);
  // Stops and resizes (terminal_state.cc).
  void Suspend();
  void TakeBack();
  void FollowSize();
  // A size request at the start (curses_terminal.cc).
  void AskForRoom();

  const CursesTable& curses_;
  bool open_ = false;
  bool stale_ = true;     // the next Present draws every row whatever the version
  bool garbled_ = false;  // ... on a cleared terminal
  std::pair<int, int> asked_size_{0, 0};  // rows and columns before a size request
  bool too_small_ = false;
  unsigned long drawn_version_ = 0;
  int colours_ = 0;            // 0: no colour drawn (NO_COLOR, or none to draw)
  bool dim_ = false;           // the terminal has a dim attribute
  int cursor_state_ = -1;
  bool block_shape_set_ = false;
  bool shape_due_ = false;
  bool paste_due_ = false;     // bracketed paste to be turned on after the frame
  bool utf8_ = true;           // the locale's character set; else 7-bit only
  std::string paste_on_, paste_off_;
  // What stdscr holds, as the model's three planes, and the model's scroll
  // count at that frame: a frame compares rows with these and hands curses
  // only the runs that differ.
  std::array<std::array<uint8_t, kColumns>, kRows> drawn_codes_{}, drawn_fg_{}, drawn_bg_{};
  // The model's store and change count of each row drawn (rows unchanged
  // since are not compared at all).
  std::array<int, kRows> drawn_store_{};
  std::array<unsigned long, kRows> drawn_changes_{};
  bool drawn_valid_ = false;
  long drawn_scrolls_ = 0;
  // Curses colour pairs by curses colours, and attributes and pair by PC
  // colours; arrays, looked up for every cell drawn.
  std::array<std::array<short, 8>, 16> pairs_{};
  short last_pair_ = 0;
  std::array<std::array<Look, 8>, 32> looks_{};
  KeyDecoder decoder_;
  int escape_delay_ms_ = EscapeDelayMs();
  std::deque<KeyEvent> pending_;
};

}  // namespace console
