#pragma once
// The console in a web page: presents the screen model as the page's 25 row
// elements and block cursor, and reads the page's keys. A key wait suspends
// the program (Asyncify) and gives the page back to the browser until a key
// or a paste arrives, so the dialogue's blocking calls stay as they are.
// At each wait the rows new on the screen go to the page's log, as text
// for a screen reader.
#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal.h"
#include "web/spoken_rows.h"

namespace web {

class WebTerminal : public console::Terminal {
 public:
  // Draws the rows that changed since the last frame, and the cursor.
  void Present(const console::Screen& screen) override;
  // Never throws ExitRequest or InputEnded: a page has neither.
  std::string WaitKey(const console::Screen& screen) override;
  // Pasted text not yet read, for the line editor to take in one go.
  std::string_view TypedAhead() override { return typed_; }
  void TakeTyped(std::size_t count) override { typed_.erase(0, count); }

  // Shows or hides the page's offer to start the program again.
  void OfferRestart(bool shown);
  // Shows why the program stopped (a fault it did not catch).
  void ShowStop(std::string_view reason);

  // Hands the page's log the rows shown since the last wait (each wait
  // does).
  void Tell(const console::Screen& screen);

 private:
  using Row = std::array<console::Cell, console::kColumns>;
  std::array<Row, console::kRows> drawn_{};
  bool anything_drawn_ = false;
  unsigned long drawn_version_ = 0;
  std::string typed_;  // screen codes
  std::array<char, 4096> text_{};  // where the page writes a paste, a piece at a time
  SpokenRows spoken_;
};

}  // namespace web
