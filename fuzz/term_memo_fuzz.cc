// The same lines typed into two runs, one that remembers the unit terms it
// has analysed and one that analyses every term afresh: every screen either
// run waits on must be the same, text and colours.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "console/scripted_terminal.h"
#include "dialogue/program.h"

namespace {

// Keeps every screen the program waits on.
class RecordingTerminal : public console::ScriptedTerminal {
 public:
  std::string WaitKey(const console::Screen& screen) override {
    std::string seen = screen.ToText();
    for (int r = 1; r <= console::kRows; ++r)
      for (int c = 1; c <= console::kColumns; ++c)
        seen += {static_cast<char>(screen.At(r, c).foreground),
                 static_cast<char>(screen.At(r, c).background)};
    screens.push_back(std::move(seen));
    return ScriptedTerminal::WaitKey(screen);
  }
  std::vector<std::string> screens;
};

std::vector<std::string> Screens(std::string_view input, bool remember) {
  console::Screen screen;
  RecordingTerminal keys;
  console::Console console(screen, keys);
  dialogue::Program program(console);
  program.RememberTerms(remember);
  keys.Type("\r");  // the default exchange rate
  // Each line of the input is typed and entered; bytes that are no
  // printable character end a line too, so that the lines stay readable.
  std::string line;
  for (char c : input) {
    if (c >= 0x20 && c < 0x7F) {
      line += c;
      continue;
    }
    keys.Type(line + "\r");
    line.clear();
  }
  keys.Type(line + "\r");
  try {
    program.Run();
  } catch (const console::InputEnded&) {
  }
  return keys.screens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> remembered = Screens(input, true);
  std::vector<std::string> fresh = Screens(input, false);
  for (std::size_t i = 0; i < remembered.size() || i < fresh.size(); ++i) {
    if (i < remembered.size() && i < fresh.size() && remembered[i] == fresh[i]) continue;
    std::fprintf(stderr, "screen %zu differs; remembered:\n%s\nfresh:\n%s\n", i,
                 i < remembered.size() ? remembered[i].c_str() : "(none)",
                 i < fresh.size() ? fresh[i].c_str() : "(none)");
    std::abort();
  }
  return 0;
}
