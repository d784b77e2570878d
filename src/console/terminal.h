#pragma once
// What the dialogue needs from a terminal: show the screen, wait for a key.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

// Keys as the console reports them: one character, or a zero character and
// a scan code for cursor and function keys.
namespace key {
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
                     kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83,
                     kF1 = 59, kCtrlLeft = 115, kCtrlRight = 116;
// The start and end of a bracketed paste: codes no PC key has, for the line
// editor alone (Console::WaitKey never returns them), so that it can tell a
// pasted character from a typed one.
inline constexpr int kPasteStart = 0xf0, kPasteEnd = 0xf1;
inline bool IsPasteMark(std::string_view k) {
  return k.size() == 2 && k[0] == '\0' &&
         (static_cast<unsigned char>(k[1]) == kPasteStart || static_cast<unsigned char>(k[1]) == kPasteEnd);
}
}  // namespace key

// Raised by a backend when the user interrupts (Ctrl-C): the dialogue ends
// the program as its exit command does.
struct ExitRequest {};

// Raised when no more input can ever arrive (input closed, script used up).
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen as it is now.
  virtual void Present(const Screen& screen) = 0;
  // Shows the screen, then blocks until a key arrives.
  virtual std::string WaitKey(const Screen& screen) = 0;
  // Keys already typed that the line editor may take together instead of
  // waiting for each (a headless run knows its whole line), and how many of
  // them it took. A terminal that waits for every key has none.
  virtual std::string_view TypedAhead() { return {}; }
  virtual void TakeTyped(std::size_t /*count*/) {}
  // A whole line of printable characters typed at once by a terminal whose
  // screen nobody sees (a headless run): taken as the line editor would take
  // its keys one after another and Enter, with no echo to draw. Nothing
  // from a terminal that has its keys typed.
  virtual std::optional<std::string_view> TypedLine() { return std::nullopt; }
};

}  // namespace console
