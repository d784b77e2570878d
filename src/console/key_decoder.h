#pragma once
// Turns the bytes a terminal sends into console keys, whatever its terminfo
// entry says: the common forms of the cursor and editing keys are decoded,
// every other complete escape sequence is swallowed, and a byte that is no
// character of the locale's set is the placeholder at once, so the bytes
// after it are keys again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/terminal_codes.h"

namespace console {

class KeyDecoder {
 public:
  // Decodes one byte; finished keys are appended to `out`.
  void Feed(uint8_t byte, std::vector<KeyEvent>& out);
  // True while a sequence is unfinished: the caller waits briefly for more
  // and then calls Flush.
  bool Pending() const { return state_ != State::kGround; }
  // Inside a bracketed paste: the caller waits at most a while for more,
  // and then calls EndPaste, so that a paste whose end marker never comes
  // (lost, or sent by a program) does not keep the keys from acting.
  bool InPaste() const { return paste_; }
  void EndPaste(std::vector<KeyEvent>& out);
  // Nothing more came: a lone Escape is the Escape key, a character cut
  // short the placeholder; any other unfinished sequence is dropped.
  void Flush(std::vector<KeyEvent>& out);
  // A locale of one byte a character instead of UTF-8: the code point of
  // each byte from 0x80 up, 0 for a byte that is no character of the set.
  void SetSingleByte(const std::array<char32_t, 128>& high) {
    utf8_ = false;
    high_ = high;
  }

 private:
  enum class State { kGround, kEscape, kCsi, kCsiBracket, kSs3, kString, kStringEscape, kUtf8 };
  void Step(uint8_t byte, std::vector<KeyEvent>& out);
  void Ground(uint8_t byte, std::vector<KeyEvent>& out);
  void FinishCsi(uint8_t final_byte, std::vector<KeyEvent>& out);
  void FinishSs3(uint8_t final_byte, std::vector<KeyEvent>& out);
  void FinishUtf8(std::vector<KeyEvent>& out);
  void Typed(char32_t cp, std::vector<KeyEvent>& out);

  State state_ = State::kGround;
  std::string params_;    // CSI parameter and intermediate bytes
  bool params_overflowed_ = false;
  char32_t code_point_ = 0;
  int utf8_left_ = 0;
  int utf8_length_ = 0;
  bool utf8_ = true;
  std::array<char32_t, 128> high_{};
  // Inside a bracketed paste: its line ends are blanks and its controls
  // are dropped, so that a paste cannot end a line, the prompt or the
  // program; the user presses Enter.
  bool paste_ = false;
  std::size_t paste_bytes_ = 0;
  // Past kMaxPasteBytes the paste's keys are dropped until it ends.
  bool dropping_ = false;
  std::vector<KeyEvent> dropped_;
};

}  // namespace console
