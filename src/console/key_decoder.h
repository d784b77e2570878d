#pragma once
// Turns the bytes a terminal sends into console keys, whatever its terminfo
// entry says: the common forms of the cursor and editing keys are decoded,
// every other complete escape sequence is swallowed, and invalid UTF-8 is
// dropped at once so the bytes after it are keys again.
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
  // Nothing more came: a lone Escape is the Escape key; any other unfinished
  // sequence is dropped.
  void Flush(std::vector<KeyEvent>& out);
  // Without UTF-8 (a locale of another character set) bytes above 0x7F
  // are no keys of ours and are dropped.
  void SetUtf8(bool utf8) { utf8_ = utf8; }

 private:
  enum class State { kGround, kEscape, kCsi, kCsiBracket, kSs3, kString, kStringEscape, kUtf8 };
  void Ground(uint8_t byte, std::vector<KeyEvent>& out);
  void FinishCsi(uint8_t final_byte, std::vector<KeyEvent>& out);
  void FinishSs3(uint8_t final_byte, std::vector<KeyEvent>& out);
  void FinishUtf8(std::vector<KeyEvent>& out);

  State state_ = State::kGround;
  std::string params_;    // CSI parameter and intermediate bytes
  bool params_overflowed_ = false;
  char32_t code_point_ = 0;
  int utf8_left_ = 0;
  int utf8_length_ = 0;
  bool utf8_ = true;
  // Inside a bracketed paste: its line ends are blanks and its controls
  // are dropped, so that a paste cannot end a line, the prompt or the
  // program; the user presses Enter.
  bool paste_ = false;
};

}  // namespace console
