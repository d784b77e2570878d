#pragma once
// The console operations the dialogue calls: the screen plus keyboard input
// (the line editor, the field read and single-key polling).
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal.h"

namespace console {

inline constexpr std::size_t kMaxLineLength = 255;

class Console {
 public:
  Console(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Reads a typed line with the line editor, echoed at the cursor. Enter
  // ends it with a line end; the result is exactly the characters typed.
  std::string ReadWholeLine();
  // Writes the prompt, reads a line and returns its one field; asks again
  // after "Redo from start" when anything follows the field.
  std::string ReadField(std::string_view prompt);
  // Waits for one key without echo.
  std::string WaitKey() { return terminal_.WaitKey(screen_); }
  void Present() { terminal_.Present(screen_); }

 private:
  Screen& screen_;
  Terminal& terminal_;
};

// The field of a typed line, or nothing when more follows it.
std::optional<std::string> ExtractField(std::string_view line);

}  // namespace console
