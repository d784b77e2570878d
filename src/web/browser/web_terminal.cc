#include "web/browser/web_terminal.h"

#include <emscripten.h>

#include "base/cp437.h"
#include "console/line_editor.h"
#include "web/pasted_keys.h"
#include "web/row_markup.h"

// The page's side of the terminal is in page/page.js (Module.kalidor).
// clang-format off
EM_JS(void, kalidor_draw_row, (int row, const char* markup), {
  Module.kalidor.drawRow(row, UTF8ToString(markup));
});
EM_JS(void, kalidor_place_cursor,
      (int row, int column, int visible, int foreground, int background, const char* glyph), {
  Module.kalidor.placeCursor(row, column, visible != 0, foreground, background,
                             UTF8ToString(glyph));
});
EM_JS(void, kalidor_tell, (const char* text), {
  Module.kalidor.tell(UTF8ToString(text));
});
EM_JS(void, kalidor_offer_restart, (int shown), {
  Module.kalidor.offerRestart(shown != 0);
});
EM_JS(void, kalidor_show_stop, (const char* reason), {
  Module.kalidor.showStop(UTF8ToString(reason));
});
// Suspends the program until the page has input: a key as a number (below
// 256 a character, else 256 and a scan code), or text written into the
// buffer as UTF-8, returned as -1 - its length. Listed in ASYNCIFY_IMPORTS.
EM_JS(int, kalidor_next_input, (char* buffer, int size), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.kalidor.nextInput(function(input) {
      if (typeof input === "number") {
        wakeUp(input);
      } else {
        wakeUp(-1 - stringToUTF8(input, buffer, size));
      }
    }, size);
  });
});
// clang-format on

namespace web {

void WebTerminal::Present(const console::Screen& screen) {
  if (anything_drawn_ && screen.Version() == drawn_version_) return;
  for (int row = 1; row <= console::kRows; ++row) {
    Row cells;
    for (int column = 1; column <= console::kColumns; ++column)
      cells[column - 1] = screen.At(row, column);
    if (anything_drawn_ && cells == drawn_[row - 1]) continue;
    drawn_[row - 1] = cells;
    kalidor_draw_row(row, RowMarkup(screen, row).c_str());
  }
  // The block takes the colour of the text under it, as a PC's does, and
  // shows that character in reverse, so that it stays readable.
  const console::Cell under = screen.At(screen.Row(), screen.Column());
  kalidor_place_cursor(screen.Row(), screen.Column(), screen.CursorVisible() ? 1 : 0,
                       under.foreground % 16, under.background % 8,
                       base::GlyphUtf8(under.code).c_str());
  anything_drawn_ = true;
  drawn_version_ = screen.Version();
}

std::string WebTerminal::WaitKey(const console::Screen& screen) {
  for (;;) {
    if (!typed_.empty()) {
      std::string key(1, typed_.front());
      typed_.erase(0, 1);
      return key;
    }
    Present(screen);
    Tell(screen);
    const int input = kalidor_next_input(text_.data(), static_cast<int>(text_.size()));
    if (input >= 256) return console::key::Extended(input - 256);
    if (input >= 0) return std::string(1, static_cast<char>(input));
    typed_ += PastedKeys(std::string_view(text_.data(), static_cast<std::size_t>(-1 - input)));
    // No line takes more: the rest of a long paste would only be dropped
    // key by key.
    if (typed_.size() > console::kMaxLineLength) typed_.resize(console::kMaxLineLength);
  }
}

void WebTerminal::Tell(const console::Screen& screen) {
  std::string text;
  for (const std::string& row : spoken_.Since(screen)) {
    if (!text.empty()) text += '\n';
    text += row;
  }
  if (!text.empty()) kalidor_tell(text.c_str());
}

void WebTerminal::OfferRestart(bool shown) { kalidor_offer_restart(shown ? 1 : 0); }

void WebTerminal::ShowStop(std::string_view reason) {
  kalidor_show_stop(std::string(reason).c_str());
}

}  // namespace web
