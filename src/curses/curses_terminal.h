#pragma once
// The console on a real terminal through ncursesw: presents the screen model
// at the top-left of the terminal and reads keys as console key texts.
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal of standard input and output; throws
  // std::runtime_error when the terminal cannot be used. From here until
  // Close the terminal is given back on any fatal signal too.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Draws the screen when it changed since the last frame.
  void Present(const Screen& screen) override;
  // Ctrl-C throws ExitRequest; an input that has closed throws InputEnded.
  std::string WaitKey(const Screen& screen) override;

  // Gives the terminal back as it was. With a page, its 25 rows are then
  // written to standard output so that they stay visible. Calls after the
  // first do nothing.
  void Close(const Screen* last_page = nullptr);

 private:
  void Draw(const Screen& screen);
  void DrawTooSmall();
  void SetCursor(int state);
  void SendCursorShape();
  short PairFor(int foreground, int background);
  void Suspend();
  void TakeBack();
  void FollowSize();
  void AskForRoom();

  bool open_ = false;
  bool stale_ = true;     // the next Present draws every row whatever the version
  bool garbled_ = false;  // ... on a cleared terminal
  std::pair<int, int> asked_size_{0, 0};  // rows and columns before a size request
  bool too_small_ = false;
  unsigned long drawn_version_ = 0;
  int colours_ = 0;
  int cursor_state_ = -1;
  bool block_shape_set_ = false;
  bool shape_due_ = false;
  std::map<std::pair<int, int>, short> pairs_;
  KeyDecoder decoder_;
  std::deque<KeyEvent> pending_;
};

}  // namespace console
